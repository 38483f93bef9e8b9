/*
 * Implements the deadline heap with a position index beside it. m_heap is a binary min-heap
 * ordered by Before, and m_position maps each session ID to its slot, or ABSENT. Every move of an
 * entry goes through Place, which keeps the two in step, so Contains and DeadlineOf answer in
 * constant time and Schedule and Cancel need no search.
 */
#include "common/OCA/OCP.1/Ocp1DeadlineQueue.h"

// Out-of-class definition, needed because resize takes ABSENT by reference.
const std::uint32_t Ocp1DeadlineQueue::ABSENT;

void Ocp1DeadlineQueue::Schedule(OcaSessionID sessionID, std::uint64_t due)
{
    if (sessionID >= m_position.size())
    {
        // Grows to cover the ID with absent slots; e.g. session 5 on an empty queue gives six
        // slots.
        m_position.resize(static_cast<std::size_t>(sessionID) + 1, ABSENT);
    }
    const std::uint32_t at(m_position[sessionID]);
    if (ABSENT == at)
    {
        m_heap.push_back(Entry{due, sessionID});
        m_position[sessionID] = static_cast<std::uint32_t>(m_heap.size() - 1);
        SiftUp(m_heap.size() - 1);
        return;
    }
    const std::uint64_t was(m_heap[at].due);
    m_heap[at].due = due;
    // An earlier deadline can only rise toward the root and a later one only sink; an unchanged
    // one stays in place.
    if (due < was)
    {
        SiftUp(at);
    }
    else if (due > was)
    {
        SiftDown(at);
    }
}

void Ocp1DeadlineQueue::Cancel(OcaSessionID sessionID)
{
    if ((sessionID < m_position.size()) && (ABSENT != m_position[sessionID]))
    {
        RemoveAt(m_position[sessionID]);
    }
}

bool Ocp1DeadlineQueue::Contains(OcaSessionID sessionID) const
{
    return (sessionID < m_position.size()) && (ABSENT != m_position[sessionID]);
}

bool Ocp1DeadlineQueue::DeadlineOf(OcaSessionID sessionID, std::uint64_t& due) const
{
    if (!Contains(sessionID))
    {
        return false;
    }
    due = m_heap[m_position[sessionID]].due;
    return true;
}

void Ocp1DeadlineQueue::TakeDue(std::uint64_t now, std::vector<OcaSessionID>& due)
{
    // Removing the root each time yields sessions earliest first, with ties taken by lower session
    // ID.
    while (!m_heap.empty() && (m_heap.front().due <= now))
    {
        due.push_back(m_heap.front().sessionID);
        RemoveAt(0);
    }
}

bool Ocp1DeadlineQueue::Earliest(std::uint64_t& due) const
{
    if (m_heap.empty())
    {
        return false;
    }
    due = m_heap.front().due;
    return true;
}

void Ocp1DeadlineQueue::Clear()
{
    // Only the slots of queued sessions are reset; m_position keeps its size.
    for (const Entry& entry : m_heap)
    {
        m_position[entry.sessionID] = ABSENT;
    }
    m_heap.clear();
}

void Ocp1DeadlineQueue::Place(std::size_t index, const Entry& entry)
{
    m_heap[index] = entry;
    m_position[entry.sessionID] = static_cast<std::uint32_t>(index);
}

void Ocp1DeadlineQueue::SiftUp(std::size_t index)
{
    // Holds the moving entry aside and shifts each later parent down one level, writing the entry
    // once at its final slot.
    const Entry moving(m_heap[index]);
    while (0 != index)
    {
        const std::size_t parent((index - 1) / 2);
        if (!Before(moving, m_heap[parent]))
        {
            break;
        }
        Place(index, m_heap[parent]);
        index = parent;
    }
    Place(index, moving);
}

void Ocp1DeadlineQueue::SiftDown(std::size_t index)
{
    const Entry moving(m_heap[index]);
    const std::size_t count(m_heap.size());
    for (;;)
    {
        std::size_t child((2 * index) + 1);
        if (child >= count)
        {
            break;
        }
        // Compares with the earlier of the two children, so the parent ends up before both.
        if (((child + 1) < count) && Before(m_heap[child + 1], m_heap[child]))
        {
            ++child;
        }
        if (!Before(m_heap[child], moving))
        {
            break;
        }
        Place(index, m_heap[child]);
        index = child;
    }
    Place(index, moving);
}

void Ocp1DeadlineQueue::RemoveAt(std::size_t index)
{
    m_position[m_heap[index].sessionID] = ABSENT;
    const Entry last(m_heap.back());
    m_heap.pop_back();
    // The removed entry was the last one, so no hole is left to refill.
    if (index == m_heap.size())
    {
        return;
    }
    m_heap[index] = last;
    m_position[last.sessionID] = static_cast<std::uint32_t>(index);
    // The moved entry may belong above or below the hole, so both sifts run; the second reads its
    // current slot because SiftUp may have moved it.
    SiftUp(index);
    SiftDown(m_position[last.sessionID]);
}
