// SPDX-License-Identifier: MIT
#pragma once

#include <signal.h>

// The POSIX key read's signal handling, kept apart from the terminal code:
// while a key is awaited the terminal is in a mode of the program's own, and
// no signal may end or stop the program with the terminal left in it.
namespace console::signals {

// Takes over every signal whose default action ends the program, unless the
// program ignores it, and the stop and continue signals of job control while
// they have their default action. An ending signal calls leave(), puts back
// the disposition the program had and raises the signal again under it; a
// stop from outside calls leave() before the program stops and enter() when
// it continues; a continue calls enter(). Both must be async-signal-safe.
// REQUIRES: called inside a `blocked` scope, and not again before release().
void take_over(void (*leave)(), void (*enter)());

// Puts back every disposition take_over() replaced.
// REQUIRES: called inside a `blocked` scope.
void release();

// Blocks every signal that take_over() handles for the life of the object,
// so that the terminal's mode and the handlers change together.
class blocked {
public:
    blocked();
    ~blocked();
    blocked(const blocked&) = delete;
    blocked& operator=(const blocked&) = delete;

private:
    sigset_t old;
};

} // namespace console::signals
