#ifndef LINUX_OCF_SELECT_H
#define LINUX_OCF_SELECT_H

// Platform side of the select wait: descriptor sets in the layout of fd_set
// (one bit per descriptor below OCA_SELECTABLE_SET_SIZE).

// A zeroed descriptor set.
void* CreateSelectableSet();

// Sets the descriptor's bit; a descriptor the set cannot hold is refused
// with an error and nothing is written.
void AddToSelectableSet(void* pSet, int descriptor);

// Waits on the given sets (null where there is none) with a time-out in
// milliseconds (-1 waits for ever); nrEvents receives the number of pending
// platform events. Without any set it only sleeps for the time-out.
int SelectObjects(int fdMax, void* readSet, void* writeSet, void* exceptSet, int timeout,
                  unsigned int& nrEvents);

bool SelectableSetContains(void* pSet, int descriptor);

void DestroySelectableSet(void* pSet);

#endif // LINUX_OCF_SELECT_H
