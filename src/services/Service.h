#pragma once

#include <QtGlobal>

/// Makes the one live object of class `T` reachable program-wide: `class T2 : public Service<T2>`.
///
/// The application owns these objects and fixes the order in which they are made; this only says where they
/// are. A provider of an abstract base is found under that base: `JournalBase::instance()`.
template <class T>
class Service {
public:
    /// The object, or null while there is none.
    [[nodiscard]] static T* find() { return static_cast<T*>(s_live); }

    /// The object, which must exist.
    [[nodiscard]] static T& instance()
    {
        if (!s_live)
            qFatal("%s: no such service is running", Q_FUNC_INFO);
        return *find();
    }

protected:
    Service() { s_live = this; }
    /// A copy is a plain value: the original stays the live one.
    Service(const Service&) {}
    Service& operator=(const Service&) { return *this; }
    /// For a stand-in that replaced the live object for a while, as tests do: gives the place back.
    static void handBack(Service* previous) { s_live = previous; }
    ~Service()
    {
        if (s_live == this)
            s_live = nullptr;
    }

private:
    static inline Service* s_live = nullptr;
};
