#pragma once
// Base of everything that lives in a scene: a unique instance id and a life token that weak
// references read to know whether the object still exists.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared by an object and every Ref to it; `target` becomes null when the object is destroyed.
struct ObjectLife {
    Object* target;
};

class Object {
public:
    Object();
    // A copy is a new object: new id, new life token.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId; }
    const std::shared_ptr<ObjectLife>& Life() const { return life; }
    virtual const std::string& GetName() const = 0;

protected:
    // Makes every Ref to this object read null; the memory goes when the owner frees it.
    void EndLife();

private:
    int instanceId;
    std::shared_ptr<ObjectLife> life;
};

}  // namespace engine
