#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/Scripts/Core/Upgrade.h"

namespace engine {
class Collider;
class NavMesh;
namespace test {
class TestWorld;
}
} // namespace engine

namespace Marblequay::Velvetorchid {
class MoneyPile;
class ObjectPile;
class PlayerController;
class RestaurantManager;
class WobblingStack;
} // namespace Marblequay::Velvetorchid

namespace playthrough {

// A player who knows nothing of a restaurant's layout beforehand and plays it the way a person
// does, by what the game shows: the tutorial's step and arrow, the pay zone and its price, the
// piles and stacks with what lies on them, the customers and cars waiting, the upgrade panel. It
// moves only through the stick (finding its way round the furniture as a person would) and the
// interface's buttons. After every piece it buys it sends the game to the background, which
// saves, and checks that the file reads back as what the game holds.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::test::TestWorld& world);

    // False (with a test failure) when the scene lacks what a restaurant needs.
    bool Ready() const;
    // Plays until every piece of the restaurant is bought, at most `limitSeconds` of game time;
    // true when it got there.
    bool PlayUntilComplete(float limitSeconds);
    // Opens the map and takes the button of restaurant `number` (1 for the first) to `scene`.
    bool TravelByMap(int number, const std::string& scene);

    float StartTime() const { return start_; }
    int PiecesBought() const { return piecesBought_; }
    int UpgradesBought() const { return upgradesBought_; }
    int SavesChecked() const { return savesChecked_; }
    int64_t MoneyCollected() const { return collected_; }
    // What kept the player busy, errand by errand, for the report.
    const std::map<std::string, int>& Errands() const { return errands_; }

private:
    using Vector3 = engine::Vector3;

    // One frame, with the checks made after each.
    void Step();
    void Wait(float seconds);
    bool WaitUntil(const std::function<bool()>& done, float seconds);
    // Walks along the mesh to `goal` with the stick; false when it is not reached in time.
    bool WalkTo(const Vector3& goal, float limitSeconds = 40.0f);
    // A point on the floor inside the zone, reachable from where the player stands, if any.
    std::optional<Vector3> StandPoint(const engine::Collider& zone) const;
    // Walks into the zone and stays until `done` or `stay` seconds.
    bool Visit(const engine::Collider& zone, const std::function<bool()>& done, float stay);
    // Stands on the pile until it is empty or the tower is full.
    bool TakeFrom(Marblequay::Velvetorchid::ObjectPile& pile);
    // Stands on the money until it is all collected.
    bool Collect(Marblequay::Velvetorchid::MoneyPile& pile);

    // The errands, in the order a player weighs them; each returns whether it did something.
    bool FollowTutorial();
    bool DropWhatIsCarried();
    bool PayForNextPiece();
    bool BuyUpgrade();
    bool ClearTrash();
    bool CollectMoney();
    bool FetchFood();
    bool FetchPackages();
    bool WorkWhereNeeded();

    bool Buy(Marblequay::Velvetorchid::Upgrade upgrade);
    // The price of the upgrade the tutorial's current step asks for; 0 when it asks for none.
    int64_t TutorialUpgradePrice() const;
    void CheckSave();
    void Count(const std::string& errand) { ++errands_[errand]; }

    engine::test::TestWorld& world_;
    Marblequay::Velvetorchid::RestaurantManager* manager_ = nullptr;
    Marblequay::Velvetorchid::PlayerController* player_ = nullptr;
    Marblequay::Velvetorchid::WobblingStack* tower_ = nullptr;
    engine::NavMesh* mesh_ = nullptr;
    std::string restaurant_;

    float start_ = 0;
    int32_t unlockCount_ = 0;
    int piecesBought_ = 0, upgradesBought_ = 0, savesChecked_ = 0;
    int64_t collected_ = 0;
    std::map<std::string, int> errands_;
};

} // namespace playthrough
