/*
 * Polls the console for keystrokes without waiting for Enter, and puts the terminal back at exit
 * or on SIGINT and SIGTERM. The first _kbhit call saves the terminal settings and sets gs_saved;
 * RestoreConsole and the signal handler both check gs_saved to know whether there is anything to
 * restore.
 */
#include "RazAvevivAdudovurov/runtime/ConsoleInput.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace
{
bool gs_initialized(false);
// Written once before the handlers are installed; read by them.
volatile sig_atomic_t gs_saved(0);
struct termios gs_savedAttributes;

// Restores the terminal, then reinstalls the default action and raises the same signal again, so
// the process still ends the way that signal would have ended it.
void RestoreAndReraise(int signalNumber)
{
    if (0 != gs_saved)
    {
        static_cast<void>(::tcsetattr(STDIN_FILENO, TCSANOW, &gs_savedAttributes));
    }
    static_cast<void>(::signal(signalNumber, SIG_DFL));
    static_cast<void>(::raise(signalNumber));
}
} // namespace

int _kbhit()
{
    if (!gs_initialized)
    {
        // Set before the attempt, so a standard input that is not a terminal is tried only once.
        gs_initialized = true;
        struct termios attributes;
        if (0 == ::tcgetattr(STDIN_FILENO, &attributes))
        {
            gs_savedAttributes = attributes;
            gs_saved = 1;
            static_cast<void>(::signal(SIGINT, RestoreAndReraise));
            static_cast<void>(::signal(SIGTERM, RestoreAndReraise));
            attributes.c_lflag &= ~static_cast<tcflag_t>(ICANON);
            static_cast<void>(::tcsetattr(STDIN_FILENO, TCSANOW, &attributes));
        }
        std::setbuf(stdin, nullptr);
    }
    int waiting(0);
    // A failed query counts as no input waiting.
    if (0 != ::ioctl(STDIN_FILENO, FIONREAD, &waiting))
    {
        waiting = 0;
    }
    return waiting;
}

void RestoreConsole()
{
    if (0 != gs_saved)
    {
        static_cast<void>(::tcsetattr(STDIN_FILENO, TCSANOW, &gs_savedAttributes));
    }
}
