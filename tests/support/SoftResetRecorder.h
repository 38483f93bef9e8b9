#ifndef TESTS_SUPPORT_SOFTRESETRECORDER_H
#define TESTS_SUPPORT_SOFTRESETRECORDER_H

// Stands in for the real soft reset (sync + reboot) in every test program:
// the test main installs it before any test runs, so a soft reset only
// counts up here.
class SoftResetRecorder
{
public:
    static void Install();
    static int Count();
    static void Clear();
};

#endif
