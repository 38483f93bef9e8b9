#include <gtest/gtest.h>

#include "common/Utilities/Singleton.h"

namespace
{
// Counts how many of each kind live, and gives each a serial number, so that
// a remade instance can be told from the one before.
template <int Kind>
class Counted : public Singleton<Counted<Kind>>
{
public:
    static int s_alive;
    static int s_made;

    int Serial() const { return m_serial; }
    static Counted* Peek() { return Singleton<Counted<Kind>>::ExistingInstance(); }

private:
    friend class Singleton<Counted<Kind>>;
    Counted() : m_serial(++s_made) { ++s_alive; }
    ~Counted() { --s_alive; }

    int m_serial;
};

template <int Kind>
int Counted<Kind>::s_alive = 0;
template <int Kind>
int Counted<Kind>::s_made = 0;

typedef Counted<1> First;
typedef Counted<2> Second;
typedef Counted<3> Third;
} // namespace

TEST(Singleton, MadeOnFirstUseFreedAndMadeAgain)
{
    EXPECT_EQ(nullptr, First::Peek());
    EXPECT_EQ(0, First::s_made);

    First& first(First::GetInstance());
    EXPECT_EQ(&first, &First::GetInstance());
    EXPECT_EQ(&first, First::Peek());
    EXPECT_EQ(1, First::s_made);
    EXPECT_EQ(1, First::s_alive);

    First::FreeInstance();
    EXPECT_EQ(0, First::s_alive);
    EXPECT_EQ(nullptr, First::Peek());
    // Freeing again, or with nothing made, does nothing.
    First::FreeInstance();
    EXPECT_EQ(0, First::s_alive);

    EXPECT_EQ(2, First::GetInstance().Serial());
    EXPECT_EQ(1, First::s_alive);
    First::FreeInstance();
}

TEST(Singleton, EachClassHasItsOwnInstance)
{
    Second& second(Second::GetInstance());
    EXPECT_EQ(nullptr, Third::Peek());
    EXPECT_NE(static_cast<void*>(&second), static_cast<void*>(&Third::GetInstance()));
    EXPECT_EQ(1, Third::s_made);

    Second::FreeInstance();
    EXPECT_EQ(0, Second::s_alive);
    EXPECT_EQ(1, Third::s_alive);
    Third::FreeInstance();
}
