#ifndef SINGLETON_H
#define SINGLETON_H

// The one instance of T, reached as T::GetInstance() and T::FreeInstance().
// T derives from Singleton<T> and befriends it, so that its constructor and
// destructor can stay private:
//
//     class Foo : public Singleton<Foo>
//     {
//         friend class Singleton<Foo>;
//         Foo();
//         ~Foo();
//     };
//
// The instance is made on the first GetInstance and deleted by FreeInstance;
// a later GetInstance makes a new one. Not thread-safe: whoever starts and
// stops the system makes and frees it.
template <typename T>
class Singleton
{
public:
    static T& GetInstance()
    {
        if (nullptr == s_pInstance)
        {
            s_pInstance = new T();
        }
        return *s_pInstance;
    }

    static void FreeInstance()
    {
        delete s_pInstance;
        s_pInstance = nullptr;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The instance if one is made, without making it.
    static T* ExistingInstance() { return s_pInstance; }

private:
    // Owned: made by GetInstance, deleted by FreeInstance. Not a unique
    // pointer, so that it is never destroyed at exit while other static
    // objects' destructors may still reach it.
    inline static T* s_pInstance = nullptr;
};

#endif // SINGLETON_H
