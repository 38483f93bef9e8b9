/* A C host of the controller: built against the installed header and
   library only. Exits 0 when every check holds. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <OcaController.h>

static int failures = 0;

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

    setLogger(OnLog);
    setOutputLevelCB(OnMeter, 1);
    setLogger(NULL);

    CHECK(0 == getIPaddress("nobody", &text));
    CHECK(NULL != text && AllZero(text, 100));
    clearPointer(text);
    clearPointer(NULL);

    text = NULL;
    getAllDeviceList(&text);
    CHECK(NULL != text && AllZero(text, 2000));
    clearPointer(text);

    CHECK(0 == getLanStatus("nobody", &value));
    CHECK(-7 == value);
    addToAssignedDvcList("EP-1");
    removeFromAssignedDvcList("EP-1");

    return (0 == failures) ? 0 : 1;
}
