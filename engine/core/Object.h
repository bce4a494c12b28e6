#pragma once
#include <memory>
#include <string>

namespace engine {

// Shared flag that outlives its object, so weak handles can tell it is gone.
struct Lifetime {
    bool alive = true;
};

// Base of everything a Ref can point to: game objects, transforms and components.
class Object {
public:
    Object() : lifetime_(std::make_shared<Lifetime>()) {}
    virtual ~Object() { lifetime_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Lifetime>& LifetimeToken() const { return lifetime_; }
    bool IsAlive() const { return lifetime_->alive; }

protected:
    void MarkDead() { lifetime_->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime_;
};

} // namespace engine
