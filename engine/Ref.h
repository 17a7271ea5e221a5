#pragma once
// Intrusive reference counting with an autorelease pool drained once per tick.
#include <cstddef>
#include <new>
#include <utility>

namespace ve {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return refs_; }

protected:
    Ref() = default;

private:
    unsigned refs_ = 1;
};

namespace AutoreleasePool {
void add(Ref* obj);
void drain();
std::size_t size();
}

// Owning pointer for engine objects: retains on copy and assignment.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(const RefPtr& o) { reset(o.p_); return *this; }
    RefPtr& operator=(RefPtr&& o) noexcept { if (this != &o) { if (p_) p_->release(); p_ = o.p_; o.p_ = nullptr; } return *this; }
    RefPtr& operator=(T* p) { reset(p); return *this; }
    void reset(T* p = nullptr) { if (p) p->retain(); if (p_) p_->release(); p_ = p; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// The one door to a class whose constructor is protected (only create() may
// make one): such a class names it a friend.
struct Construct {
    template <class T>
    static T* make() { return new (std::nothrow) T(); }
};

// The creation pattern of every engine and game class: construct, initialise,
// autorelease on success, delete and return null on failure.
template <class T, class Initialise>
T* createWith(Initialise&& initialise) {
    T* obj = Construct::make<T>();
    if (obj && initialise(*obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

template <class T, class... Args>
T* createAuto(Args&&... args) {
    return createWith<T>([&](T& obj) { return obj.init(std::forward<Args>(args)...); });
}

}  // namespace ve
