#include <cstdint>

#include "console.h"
#include "kolejka.h"

// Fills a five-slot ring past its capacity (5 and 6 find it full), shows the
// slots and waits for one key.
int main(int, char*[]) {
    kolejka kol(5);
    for (std::int32_t v = 1; v <= 6; ++v) kol.push(v);
    kol.print();
    console::getch();
    return 0;
}
