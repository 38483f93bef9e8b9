#ifndef RAZAVEVIVADUDOVUROV_CONSOLEINPUT_H
#define RAZAVEVIVADUDOVUROV_CONSOLEINPUT_H

// The console's quit key. On its first call switches standard input to
// non-canonical mode (echo and the rest unchanged) and unbuffered; returns
// the number of bytes waiting on standard input.
int _kbhit();

// Puts the terminal back as _kbhit found it (nothing when it never
// switched). Also done on SIGINT and SIGTERM.
void RestoreConsole();

#endif // RAZAVEVIVADUDOVUROV_CONSOLEINPUT_H
