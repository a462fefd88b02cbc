#pragma once
// Weak handle to a scene object or component: reads null once the target is destroyed.
#include "engine/core/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class RefBase;

// While a tree is copied, every Ref copied along with it registers here so that references that
// pointed into the source tree can be pointed into the copy afterwards.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(const Object* source, const Object* copy) { copies[source] = copy; }
    void RemapAll();
    static void Record(RefBase* ref);

private:
    CloneContext* outer;
    std::unordered_map<const Object*, const Object*> copies;
    std::vector<RefBase*> refs;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(std::shared_ptr<ObjectLife> l) : life(std::move(l)) {}
    RefBase(const RefBase& other) : life(other.life) { CloneContext::Record(this); }
    RefBase& operator=(const RefBase& other) = default;
    RefBase(RefBase&&) noexcept = default;
    RefBase& operator=(RefBase&&) noexcept = default;

    Object* object() const { return life && life->target ? life->target : nullptr; }
    explicit operator bool() const { return object() != nullptr; }

protected:
    friend class CloneContext;
    std::shared_ptr<ObjectLife> life;
};

template <typename T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target ? target->Life() : nullptr) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return object() != nullptr; }

    // Exact overloads, so neither the conversion to T* nor the one from T* is needed to compare.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, const T* b) requires(!std::is_const_v<T>) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

}  // namespace engine
