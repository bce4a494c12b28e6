#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class FieldSet;
} // namespace engine

// The restaurant's list of customer names, one per scene, written in the scene as one
// comma-separated text. A scene that gives no text has an empty one: a single empty name.
class CustomerNames : public engine::Component {
public:
    // The list created last; null once it is destroyed.
    static CustomerNames* Instance() { return instance_.Get(); }

    std::string namesText;
    // namesText cut at every comma, pieces untrimmed and empty ones kept; filled when created.
    std::vector<std::string> namesArray;

    // One entry at random, white space trimmed from both ends; "Player" while the list is empty.
    std::string GetRandomName() const;

    void Awake() override;

    static void Describe(engine::FieldSet<CustomerNames>& f);

private:
    static inline engine::Ref<CustomerNames> instance_;
};
