/*
 * Drives ObjectPool through a subclass that numbers each item it makes, counts creations,
 * destructions and mutexes, and can fail one chosen creation. A nonzero size gives a fixed pool
 * filled by Initialize and lent last in, first out; size 0 makes an item on each retrieve and
 * destroys it on return; EMPTY_OBJECT_POOL lends nothing. Initialize comes first and Shutdown
 * last, with every object back, or the pool's assertions end the process, as the death tests
 * expect.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/Utilities/ObjectPool.h"
#include "platform/Linux/HostInterface/OCA/OCF/LinuxOcfMutex.h"

namespace
{
struct Item
{
    explicit Item(int serial) : serial(serial) {}
    int serial;
};

// Pool of items numbered in the order they are made; creation can be made to
// fail at a given call.
class ItemPool : public ObjectPool<Item>
{
public:
    explicit ItemPool(UINT16 nrObjects, int failAtCreate = -1)
        : ObjectPool<Item>(nrObjects), m_failAtCreate(failAtCreate), m_created(0), m_destroyed(0), m_mutexes(0)
    {
    }

    // Mutable because the pool calls its creation and destruction hooks through const methods.
    mutable int m_failAtCreate;
    mutable int m_created;
    mutable int m_destroyed;
    mutable int m_mutexes;

protected:
    Item* CreateObject() const override
    {
        // Fails only the call that would make serial m_failAtCreate, then clears it so later calls
        // succeed; the default -1 never matches since m_created starts at 0.
        if (m_created + 1 == m_failAtCreate)
        {
            m_failAtCreate = -1;
            return nullptr;
        }
        return new Item(++m_created);
    }
    void DestroyObject(Item* object) const override
    {
        ++m_destroyed;
        delete object;
    }
    IOcfMutex* CreateMutex() const override
    {
        ++m_mutexes;
        return new LinuxOcfMutex();
    }
    void DestroyMutex(IOcfMutex* mutex) const override
    {
        delete mutex;
    }
};
}

TEST(ObjectPoolTest, FixedPoolLendsLastInFirstOut)
{
    ItemPool pool(3);
    pool.Initialize();
    EXPECT_EQ(3, pool.m_created);
    EXPECT_EQ(3u, pool.GetObjectCount());

    Item* first = pool.RetrieveObject();
    Item* second = pool.RetrieveObject();
    Item* third = pool.RetrieveObject();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(nullptr, third);
    EXPECT_EQ(3, first->serial);  // the one made last
    EXPECT_EQ(2, second->serial);
    EXPECT_EQ(1, third->serial);
    EXPECT_EQ(nullptr, pool.RetrieveObject());
    EXPECT_EQ(0u, pool.GetObjectCount());

    pool.ReturnObject(second);
    EXPECT_EQ(second, pool.RetrieveObject());
    // Returning null must be ignored: had it taken a slot, the third real return below would
    // overflow the three slots and trip the full-pool assertion.
    pool.ReturnObject(nullptr);
    pool.ReturnObject(first);
    pool.ReturnObject(second);
    pool.ReturnObject(third);
    EXPECT_EQ(3, pool.m_created);  // a fixed pool never makes more
    pool.Shutdown();
    EXPECT_EQ(3, pool.m_destroyed);
}

TEST(ObjectPoolTest, FixedPoolShrinksWhenCreationFails)
{
    ItemPool pool(3, 2);
    pool.Initialize();
    // The second creation fails; since that failure clears itself a third attempt would have
    // succeeded, so a maximum of 1 shows Initialize stops at the first null and sizes the pool to
    // what it made.
    EXPECT_EQ(1u, pool.GetMaximumCount());
    Item* only = pool.RetrieveObject();
    EXPECT_NE(nullptr, only);
    EXPECT_EQ(nullptr, pool.RetrieveObject());
    pool.ReturnObject(only);
    pool.Shutdown();
}

TEST(ObjectPoolTest, LoanGivesItsObjectBackUnlessReleased)
{
    ItemPool pool(2);
    pool.Initialize();
    {
        PoolLoan<Item> loan(&pool);
        ASSERT_TRUE(loan);
        // Serial 2 because the last item made is lent first.
        EXPECT_EQ(2, loan->serial);
        EXPECT_EQ(1u, pool.GetObjectCount());
        // Moving leaves the source empty, so only the moved-to loan returns the object, once.
        PoolLoan<Item> moved(std::move(loan));
        EXPECT_FALSE(loan);
        EXPECT_EQ(2, (*moved).serial);
    }
    EXPECT_EQ(2u, pool.GetObjectCount()) << "back on leaving the scope, once";

    Item* kept(nullptr);
    {
        PoolLoan<Item> loan(&pool);
        // Release hands the object to the caller and empties the loan, so its destructor returns
        // nothing and the object must be returned by hand.
        kept = loan.Release();
        EXPECT_EQ(nullptr, loan.Get());
    }
    EXPECT_EQ(1u, pool.GetObjectCount()) << "a released object stays out";
    pool.ReturnObject(kept);

    {
        PoolLoan<Item> first(&pool);
        PoolLoan<Item> second(&pool);
        PoolLoan<Item> none(&pool);
        EXPECT_FALSE(none) << "an exhausted pool lends nothing";
        PoolLoan<Item> noPool(nullptr);
        EXPECT_FALSE(noPool);
    }
    EXPECT_EQ(2u, pool.GetObjectCount());
    pool.Shutdown();
}

TEST(ObjectPoolTest, OnDemandPoolMakesAndDestroysAndCounts)
{
    ItemPool pool(0);
    pool.Initialize();
    EXPECT_EQ(0, pool.m_created);
    std::vector<Item*> items;
    for (int i = 0; i < 4; ++i)
    {
        items.push_back(pool.RetrieveObject());
        ASSERT_NE(nullptr, items.back());
    }
    EXPECT_EQ(4, pool.m_created);
    pool.ReturnObject(items[0]);
    pool.ReturnObject(items[1]);
    EXPECT_EQ(2, pool.m_destroyed);
    // An on-demand pool keeps nothing: each return destroys, the current count falls with it, and
    // the highest count keeps its peak of 4.
    EXPECT_EQ(2u, pool.GetCurrentDynamicObjectCount());
    EXPECT_EQ(4u, pool.GetHighestDynamicObjectCount());
    EXPECT_EQ(0u, pool.GetObjectCount());
    pool.ReturnObject(items[2]);
    pool.ReturnObject(items[3]);
    pool.Shutdown();
}

TEST(ObjectPoolTest, OnDemandPoolCreationFailureLeavesCountersAlone)
{
    ItemPool pool(0, 1);
    pool.Initialize();
    EXPECT_EQ(nullptr, pool.RetrieveObject());
    // A failed creation must not be counted as a live object.
    EXPECT_EQ(0u, pool.GetCurrentDynamicObjectCount());
    EXPECT_EQ(0u, pool.GetHighestDynamicObjectCount());
    pool.Shutdown();
}

TEST(ObjectPoolTest, DisabledPoolLendsNothingAndNeedsNoMutex)
{
    ItemPool pool(EMPTY_OBJECT_POOL);
    pool.Initialize();
    EXPECT_EQ(nullptr, pool.RetrieveObject());
    EXPECT_EQ(nullptr, pool.RetrieveObject());
    EXPECT_EQ(0, pool.m_created);
    // A disabled pool never creates a mutex.
    EXPECT_EQ(0, pool.m_mutexes);
    EXPECT_EQ(EMPTY_OBJECT_POOL, pool.GetMaximumCount());
    pool.Shutdown();
}

TEST(ObjectPoolDeathTest, ShutdownWithAnOnDemandObjectOutIsAProgrammingError)
{
    ItemPool pool(0);
    pool.Initialize();
    Item* lent = pool.RetrieveObject();
    // The death regex matches the text of the failing assertion; the lent item is then returned so
    // the real Shutdown passes.
    EXPECT_DEATH(pool.Shutdown(), "0 == m_dynamicObjectCount");
    pool.ReturnObject(lent);
    pool.Shutdown();
}

TEST(ObjectPoolDeathTest, ShutdownWithAFixedObjectOutIsAProgrammingError)
{
    ItemPool pool(3);
    pool.Initialize();
    Item* lent = pool.RetrieveObject();
    EXPECT_DEATH(pool.Shutdown(), "m_objectCount == m_maxCount");
    pool.ReturnObject(lent);
    pool.Shutdown();
}

TEST(ObjectPoolDeathTest, ReturningIntoAFullPoolIsAProgrammingError)
{
    ItemPool pool(1);
    pool.Initialize();
    Item stranger(99);
    EXPECT_DEATH(pool.ReturnObject(&stranger), "m_objectCount < m_maxCount");
    pool.Shutdown();
}

TEST(ObjectPoolDeathTest, DestroyingWithoutShutdownIsAProgrammingError)
{
    // The destructor asserts the mutex is already gone, so Shutdown must run before destruction;
    // the regex accepts either spelling of the null constant.
    EXPECT_DEATH(
        {
            ItemPool pool(0);
            pool.Initialize();
        },
        "(NULL|nullptr) == m_mutex");
}
