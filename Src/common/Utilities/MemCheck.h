#ifndef MEM_CHECK_H
#define MEM_CHECK_H

class MemCheck
{
public:
    // Nothing to switch off on this platform; kept for the application's start.
    static void deactivateHeapCorruptionDetection();
};

#endif // MEM_CHECK_H
