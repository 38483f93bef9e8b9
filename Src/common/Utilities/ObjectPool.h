#ifndef OBJECT_POOL_H
#define OBJECT_POOL_H

#include <atomic>
#include <cstddef>
#include <memory>

#include "common/HostInterface/OCA/OCF/IOcfMutex.h"
#include "common/HostInterface/OCA/OCF/OcfMutexLock.h"
#include "common/HostInterface/OCA/OCF/OcfTypes.h"
#include "common/Utilities/OcaAssert.h"

// Capacity that disables a pool: it lends nothing and needs no mutex.
static const UINT16 EMPTY_OBJECT_POOL = 0xFFFF;

// Pool of objects whose capacity decides its mode: a fixed number made up
// front and lent last-in first-out (N), one object made on every retrieve and
// destroyed on every return (0), or nothing at all (EMPTY_OBJECT_POOL).
// A subclass says how objects and the guarding mutex are made and destroyed.
// Objects are never made or destroyed under the pool's mutex: making or
// destroying one may take other mutexes, which must never be waited for while
// this one is held (the pool's mutex stays a leaf).
template <class T>
class ObjectPool
{
public:
    explicit ObjectPool(UINT16 nrObjects)
        : m_mutex(nullptr),
          m_maxCount(nrObjects),
          m_objectCount(0),
          m_pool(IsFixed(nrObjects) ? new T*[nrObjects] : nullptr),
          m_dynamicObjectCount(0),
          m_highDynamicObjectCount(0)
    {
    }

    virtual ~ObjectPool()
    {
        OCA_ASSERT(nullptr == m_mutex);
        delete[] m_pool;
    }

    // Makes the mutex and, for a fixed pool, all its objects. Called once,
    // after the subclass is constructed.
    void Initialize()
    {
        OCA_ASSERT(nullptr == m_mutex);
        OCA_ASSERT(!IsFixed(m_maxCount) || (nullptr != m_pool));
        OCA_ASSERT(0 == m_objectCount);
        if (EMPTY_OBJECT_POOL == m_maxCount)
        {
            return;
        }
        // Nothing else sees the pool yet: the objects are made before its
        // mutex.
        if (IsFixed(m_maxCount))
        {
            while (m_objectCount < m_maxCount)
            {
                T* object = CreateObject();
                if (nullptr == object)
                {
                    // Work on as a smaller fixed pool (0 becomes on-demand).
                    m_maxCount = m_objectCount;
                    break;
                }
                m_pool[m_objectCount++] = object;
            }
        }
        m_mutex = CreateMutex();
    }

    T* RetrieveObject()
    {
        if (EMPTY_OBJECT_POOL == m_maxCount)
        {
            return nullptr;
        }
        if (IsFixed(m_maxCount))
        {
            OcfMutexLock lock(m_mutex);
            if (m_objectCount > 0)
            {
                return m_pool[--m_objectCount];
            }
            return nullptr;
        }
        T* object = CreateObject();
        if (nullptr != object)
        {
            // Counted without the mutex: an on-demand pool shares nothing
            // else between its users.
            const UINT32 count = m_dynamicObjectCount.fetch_add(1, std::memory_order_relaxed) + 1;
            UINT32 highest = m_highDynamicObjectCount.load(std::memory_order_relaxed);
            while ((count > highest) &&
                   !m_highDynamicObjectCount.compare_exchange_weak(highest, count, std::memory_order_relaxed))
            {
            }
        }
        return object;
    }

    void ReturnObject(T* object)
    {
        if (nullptr == object)
        {
            return;
        }
        if (IsFixed(m_maxCount))
        {
            OcfMutexLock lock(m_mutex);
            OCA_ASSERT(m_objectCount < m_maxCount);
            m_pool[m_objectCount++] = object;
        }
        else
        {
            m_dynamicObjectCount.fetch_sub(1, std::memory_order_relaxed);
            DestroyObject(object);
        }
    }

    // Destroys all objects and the mutex; every lent object must be back.
    void Shutdown()
    {
        OCA_ASSERT(0 == m_dynamicObjectCount);
        OCA_ASSERT(!IsFixed(m_maxCount) || (m_objectCount == m_maxCount));
        UINT16 count(0);
        if (nullptr != m_mutex)
        {
            OcfMutexLock lock(m_mutex);
            count = m_objectCount;
            m_objectCount = 0;
        }
        while (count > 0)
        {
            DestroyObject(m_pool[--count]);
        }
        DestroyMutex(m_mutex);
        m_mutex = nullptr;
    }

    UINT16 GetMaximumCount() const
    {
        return m_maxCount;
    }

    UINT16 GetObjectCount() const
    {
        return m_objectCount;
    }

    UINT32 GetCurrentDynamicObjectCount() const
    {
        return m_dynamicObjectCount.load(std::memory_order_relaxed);
    }

    UINT32 GetHighestDynamicObjectCount() const
    {
        return m_highDynamicObjectCount.load(std::memory_order_relaxed);
    }

protected:
    virtual T* CreateObject() const = 0;
    virtual void DestroyObject(T* object) const = 0;
    virtual IOcfMutex* CreateMutex() const = 0;
    virtual void DestroyMutex(IOcfMutex* mutex) const = 0;

private:
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    static bool IsFixed(UINT16 count)
    {
        return (0 != count) && (EMPTY_OBJECT_POOL != count);
    }

    IOcfMutex* m_mutex;
    UINT16 m_maxCount;
    UINT16 m_objectCount;
    T** m_pool;
    std::atomic<UINT32> m_dynamicObjectCount;
    std::atomic<UINT32> m_highDynamicObjectCount;
};

// An object lent by a pool for a scope: it goes back to its pool when the
// loan ends, on every path, unless Release hands it on. An empty loan (no
// pool, or the pool had nothing to lend) holds null.
template <class T>
class PoolLoan
{
public:
    explicit PoolLoan(ObjectPool<T>* pool)
        : m_pool(pool),
          m_object((nullptr == pool) ? nullptr : pool->RetrieveObject())
    {
    }

    ~PoolLoan()
    {
        if (nullptr != m_object)
        {
            m_pool->ReturnObject(m_object);
        }
    }

    PoolLoan(PoolLoan&& source) noexcept
        : m_pool(source.m_pool),
          m_object(source.m_object)
    {
        source.m_object = nullptr;
    }

    PoolLoan(const PoolLoan&) = delete;
    PoolLoan& operator=(const PoolLoan&) = delete;
    PoolLoan& operator=(PoolLoan&&) = delete;

    T* Get() const { return m_object; }
    T& operator*() const { return *m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return nullptr != m_object; }

    // The object leaves the loan; whoever takes it gives it back.
    T* Release()
    {
        T* object(m_object);
        m_object = nullptr;
        return object;
    }

private:
    ObjectPool<T>* m_pool;
    T* m_object;
};

// Shuts a pool down, deletes it and forgets it; nothing for a null pool.
template <class Pool>
void ShutdownAndDeletePool(Pool*& pPool)
{
    if (nullptr != pPool)
    {
        pPool->Shutdown();
        delete pPool;
        pPool = nullptr;
    }
}

// The same for a pool owned by a unique pointer.
template <class Pool>
void ShutdownAndDeletePool(std::unique_ptr<Pool>& pool)
{
    if (nullptr != pool)
    {
        pool->Shutdown();
        pool.reset();
    }
}

#endif // OBJECT_POOL_H
