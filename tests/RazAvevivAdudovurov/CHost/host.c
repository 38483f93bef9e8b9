/* A C host of the controller: built against the installed header and
   library only. Exits 0 when every check holds. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <OcaController.h>

#include <stddef.h>

/* The metadata records as a C compiler lays them out: the same figures as
   the C++ side's layout test. */
_Static_assert(sizeof(RefAxisParam) == 48, "RefAxisParam");
_Static_assert(sizeof(BoxParam) == 176, "BoxParam");
/* Offsets pin single fields as well as whole sizes, so a change of member order or padding fails
   the build instead of corrupting data at run time. */
_Static_assert(offsetof(BoxParam, isNull) == 120, "BoxParam.isNull");
_Static_assert(sizeof(YArrayParam) == 424, "YArrayParam");
/* boxes begins exactly where the 424-byte record ends, so it adds nothing to sizeof. */
_Static_assert(offsetof(YArrayParam, boxes) == 424, "YArrayParam.boxes");
_Static_assert(offsetof(YArrayParam, isNull) == 300, "YArrayParam.isNull");
_Static_assert(sizeof(SubParam) == 424, "SubParam");
_Static_assert(sizeof(PointParam) == 448, "PointParam");
_Static_assert(offsetof(PointParam, box) == 272, "PointParam.box");
_Static_assert(sizeof(PdsPatchParam) == 32, "PdsPatchParam");

/* Counted by CHECK and turned into the exit status at the end of main. */
static int failures = 0;

/* Unlike an aborting check, this one records the failure and carries on, so a single run reports
   every failing check. */
#define CHECK(condition)                                                                                         \
    do                                                                                                           \
    {                                                                                                            \
        if (!(condition))                                                                                        \
        {                                                                                                        \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);                         \
            ++failures;                                                                                          \
        }                                                                                                        \
    } while (0)

static void OnLog(const char* text, int level)
{
    (void)text;
    (void)level;
}

static void OnMeter(const char* name, float value)
{
    (void)name;
    (void)value;
}

/* Thread body: startOcaController returns only when the run ends, and its result is ignored. */
static void* RunController(void* unused)
{
    (void)unused;
    (void)startOcaController();
    return NULL;
}

/* Returns 1 for size 0, because no byte is non-zero. */
static int AllZero(const char* buffer, size_t size)
{
    size_t i;
    for (i = 0; i < size; ++i)
    {
        if (0 != buffer[i])
        {
            return 0;
        }
    }
    return 1;
}

int main(void)
{
    char* text = NULL;
    int value = -7;

    /* A logger and a level callback are registered, then the logger is replaced with NULL. */
    setLogger(OnLog);
    setOutputLevelCB(OnMeter, 1);
    setLogger(NULL);

    /* Before any controller run, an unknown device name still returns 0 and a buffer whose first
       100 bytes are zero. clearPointer releases it and is also called with NULL. */
    CHECK(0 == getIPaddress("nobody", &text));
    CHECK(NULL != text && AllZero(text, 100));
    clearPointer(text);
    clearPointer(NULL);

    text = NULL;
    getAllDeviceList(&text);
    CHECK(NULL != text && AllZero(text, 2000));
    clearPointer(text);

    /* The -7 sentinel shows that getLanStatus leaves the output untouched for an unknown device. */
    CHECK(0 == getLanStatus("nobody", &value));
    CHECK(-7 == value);
    addToAssignedDvcList("EP-1");
    removeFromAssignedDvcList("EP-1");

    /* A whole run on a thread of its own, ended at once: one pass, then the
       stop; calls after it fail again. */
    {
        pthread_t controller;
        int ended = 0;
        int polls;
        CHECK(0 == pthread_create(&controller, NULL, RunController, NULL));
        /* The stop is requested right after the thread starts. Polling then waits up to 6000 × 10
           ms, that is 60 s, for isProgEnded. */
        endOcaController();
        for (polls = 0; (polls < 6000) && (0 == ended); ++polls)
        {
            /* 10,000,000 ns is 10 ms. */
            struct timespec pause = {0, 10000000};
            nanosleep(&pause, NULL);
            isProgEnded(&ended);
        }
        CHECK(1 == ended);
        /* The thread is joined only once the run has ended, so a controller that never stops
           cannot block main indefinitely. */
        if (1 == ended)
        {
            CHECK(0 == pthread_join(controller, NULL));
        }
    }
    /* After the run has ended, the same query again gives 0 and a zeroed 100-byte buffer. */
    text = NULL;
    CHECK(0 == getIPaddress("nobody", &text));
    CHECK(NULL != text && AllZero(text, 100));
    clearPointer(text);

    return (0 == failures) ? 0 : 1;
}
