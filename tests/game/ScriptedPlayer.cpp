/*
 * Plays a restaurant to its last unlock by choosing one errand at a time and carrying it out with
 * the stick and the interface's buttons. PlayUntilComplete tries the errands in a fixed order and
 * begins again from the first as soon as one returns true. An errand that needs the player in some
 * place goes through Visit, which picks a spot with StandPoint, gets there with WalkTo and waits
 * for a condition. Frames pass through Step, which tallies money and unlocks and calls CheckSave
 * after a purchase. The pointers are looked up once, in the constructor, so Ready must have
 * returned true before anything else is called.
 */
#include "tests/game/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WorldShape.h"
#include "engine/ui/Button.h"
#include "game/Scripts/Controllers/PlayerController.h"
#include "game/Scripts/Core/RestaurantManager.h"
#include "game/Scripts/Core/SaveSystem.h"
#include "game/Scripts/Interactables/MoneyPile.h"
#include "game/Scripts/Interactables/ObjectPile.h"
#include "game/Scripts/Interactables/ObjectStack.h"
#include "game/Scripts/Interactables/TrashBin.h"
#include "game/Scripts/Interactables/WorkingSpot.h"
#include "game/Scripts/Tutorial/StepWaitForCollectingMoney.h"
#include "game/Scripts/Tutorial/StepWaitForDistance.h"
#include "game/Scripts/Tutorial/StepWaitForUpgrade.h"
#include "game/Scripts/Tutorial/StepWaitForWorkingTime.h"
#include "game/Scripts/Tutorial/TutorialManager.h"
#include "game/Scripts/UI/UpgradeHandler.h"
#include "game/Scripts/Unlockables/UnlockableBuyer.h"
#include "game/Scripts/Unlockables/Workstation.h"
#include "game/Scripts/Unlockables/Workstations/CounterTable.h"
#include "game/Scripts/Unlockables/Workstations/DriveThruCounter.h"
#include "game/Scripts/Unlockables/Workstations/PackingTable.h"
#include "game/Scripts/WobblingStack.h"
#include "tests/support/StickWalker.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace Marblequay::Velvetorchid;

namespace playthrough {

namespace {

// Distance over the floor only: height is left out, so (0, 0, 0) and (3, 5, 4) are 5 apart. This
// lets a point on the floor be compared with something that lies higher.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Null counts as not shown, so callers can pass a reference that may be unset without testing it
// first.
bool Shown(const Component* c) { return c && c->gameObject().ActiveInHierarchy(); }

// The first trigger collider on the component's own object; solid colliders are passed over. The
// errands dereference the result directly, so whatever they visit must carry a trigger.
const Collider* ZoneOf(const Component* c) {
    if (!c) return nullptr;
    for (Collider* collider : c->gameObject().GetComponents<Collider>())
        if (collider->IsTrigger()) return collider;
    return nullptr;
}

// How far inside the zone a point at the player's middle height lies; negative when outside.
float Depth(const WorldShape& zone, const Vector3& p) {
    // In a box the depth is the distance to the closest face, the smallest of the three axes'
    // margins. With a half extent of 1, a point 0.7 from the center along that axis has a margin
    // of 0.3, and one 1.2 away has -0.2.
    if (zone.kind == WorldShape::Kind::Box) {
        Vector3 d = p - zone.center;
        float depth = zone.halfExtents.y - std::abs(glm::dot(d, zone.axes[1]));
        for (int i : {0, 2}) depth = std::min(depth, zone.halfExtents[i] - std::abs(glm::dot(d, zone.axes[i])));
        return depth;
    }
    Vector3 seg = zone.p1 - zone.p0;
    // Any other shape is measured as a radius round the segment p0 to p1. The clamp keeps the
    // nearest point on the segment: 3 along a segment of length 2 gives 6 / 4 = 1.5, cut to 1. A
    // segment of no length takes t = 0, which avoids dividing by zero.
    float t = glm::dot(seg, seg) > 0 ? std::clamp(glm::dot(p - zone.p0, seg) / glm::dot(seg, seg), 0.0f, 1.0f) : 0.0f;
    return zone.radius - glm::length(p - (zone.p0 + t * seg));
}

// Distance is measured over the floor, and the first candidate wins a tie. An empty list gives
// null, which the callers read as having no such errand.
template <class T>
T* Nearest(const std::vector<T*>& candidates, const Vector3& from) {
    T* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (T* c : candidates) {
        float d = Flat(c->transform().Position(), from);
        if (d < bestDistance) bestDistance = d, best = c;
    }
    return best;
}

Button* ButtonNamed(Transform& root, const std::string& name) {
    for (Button* b : root.gameObject().GetComponentsInChildren<Button>(true))
        if (b->gameObject().Name() == name) return b;
    return nullptr;
}

} // namespace

// Nulls are let through here and reported by Ready. The unlock count starts from what the scene
// already has, so pieces bought earlier are not credited to this player, and the start time is the
// one PlayUntilComplete measures its limit from.
ScriptedPlayer::ScriptedPlayer(test::TestWorld& world) : world_(world) {
    manager_ = RestaurantManager::Instance();
    player_ = FindObjectOfType<PlayerController>();
    tower_ = player_ ? player_->Stack() : nullptr;
    mesh_ = NavMesh::Current();
    restaurant_ = SceneManager::GetActiveScene().Name();
    start_ = Time::GameTime();
    if (manager_) unlockCount_ = manager_->UnlockCount();
}

// The expectations report each lack on its own without stopping; the returned value lets the
// caller stop. A tower that is not null also proves that the player was found.
bool ScriptedPlayer::Ready() const {
    EXPECT_NE(manager_, nullptr) << restaurant_;
    EXPECT_NE(tower_, nullptr) << restaurant_;
    EXPECT_TRUE(mesh_ && mesh_->IsBuilt()) << restaurant_;
    return manager_ && tower_ && mesh_ && mesh_->IsBuilt();
}

// Only a rise in money over the frame counts as collected: from 100 to 130 adds 30, from 130 to 90
// adds nothing. A frame that both earns and spends is seen by its net change alone.
void ScriptedPlayer::Step() {
    int64_t before = manager_->GetMoney();
    world_.Step();
    if (manager_->GetMoney() > before) collected_ += manager_->GetMoney() - before;
    if (manager_->UnlockCount() != unlockCount_) {
        piecesBought_ += manager_->UnlockCount() - unlockCount_;
        unlockCount_ = manager_->UnlockCount();
        CheckSave();
    }
}

void ScriptedPlayer::Wait(float seconds) {
    for (float until = Time::GameTime() + seconds; Time::GameTime() < until;) Step();
}

bool ScriptedPlayer::WaitUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each frame, so one that already holds costs no time. The test
    // after the loop catches a condition met by the very last frame.
    for (float until = Time::GameTime() + seconds; Time::GameTime() < until;) {
        if (done()) return true;
        Step();
    }
    return done();
}

// The game goes to the background (a phone's home button), which saves; the file must hold what
// the game holds.
void ScriptedPlayer::CheckSave() {
    // No frame runs between the save and the comparison, so the game's values cannot move on from
    // what was written.
    Application::PauseApplication(true);
    Application::PauseApplication(false);
    std::optional<RestaurantData> saved = SaveSystem::LoadData(restaurant_);
    ++savesChecked_;
    // A missing record leaves only this method, before the optional is dereferenced. The fatal
    // failure stays on the test, and PlayUntilComplete stops at its next round because of it.
    ASSERT_TRUE(saved) << restaurant_ << " after " << unlockCount_ << " pieces";
    EXPECT_EQ(saved->RestaurantID, restaurant_);
    EXPECT_EQ(saved->Money, manager_->GetMoney());
    EXPECT_EQ(saved->UnlockCount, manager_->UnlockCount());
    EXPECT_EQ(saved->PaidAmount, manager_->PaidAmount());
    EXPECT_EQ(saved->IsUnlocked, manager_->IsUnlocked());
    EXPECT_EQ(saved->TutorialProgress, manager_->TutorialProgress());
    for (Upgrade u : {Upgrade::EmployeeSpeed, Upgrade::EmployeeCapacity, Upgrade::EmployeeAmount, Upgrade::PlayerSpeed,
                      Upgrade::PlayerCapacity, Upgrade::Profit})
        EXPECT_EQ(*saved->LevelOf(u), manager_->GetUpgradeLevel(u)) << static_cast<int>(u);
}

// Follows the mesh's path corner by corner, planning afresh every second. It ends on arrival, when
// no path is found or when the time runs out; the last two add a test failure.
bool ScriptedPlayer::WalkTo(const Vector3& goal, float limitSeconds) {
    test::StickWalker stick(world_, player_->transform());
    std::vector<Vector3> corners;
    size_t next = 0;
    float replanAt = 0, stillSince = Time::GameTime();
    Vector3 lastMoved = player_->transform().Position();
    Vector3 end = goal;
    bool reached = false;
    for (float until = Time::GameTime() + limitSeconds; Time::GameTime() < until;) {
        Vector3 at = player_->transform().Position();
        // replanAt starts at 0, so the first pass plans before the corners or the end are used.
        if (Time::GameTime() >= replanAt) {
            if (!mesh_->CalculatePath(at, goal, corners) || corners.empty()) break;
            // A goal off the mesh (a counter top, the bin) is reached at the nearest point beside it.
            end = corners.back();
            // Corner 0 is where the path starts, so the walk steers for corner 1. With a single
            // corner, next is already past the list and the aim falls back to the end.
            next = 1;
            replanAt = Time::GameTime() + 1.0f;
        }
        // Close enough, or as close as the player's body lets it get.
        if (Flat(at, end) < 0.12f || (Flat(at, end) < 0.35f && Time::GameTime() - stillSince > 0.5f)) {
            // At 0.1 from the end this holds at once; at 0.3 it takes more than half a second
            // without movement.
            reached = true;
            break;
        }
        while (next + 1 < corners.size() && Flat(at, corners[next]) < 0.2f) ++next;
        Vector3 aim = next < corners.size() ? corners[next] : end;
        Vector3 to(aim.x - at.x, 0, aim.z - at.z);
        // An aim the player already stands on gives no direction to push in, so the end is tried
        // instead; if that gives none either, the walk is over.
        if (glm::length(to) < 1e-4f) to = Vector3(end.x - at.x, 0, end.z - at.z);
        if (glm::length(to) < 1e-4f) {
            reached = true;
            break;
        }
        // Movement is measured from the last noted position, not from the last frame, so slow
        // progress adds up until it passes 0.05 and restarts the clock. Both the arrival test and
        // the replanning below read that clock.
        if (glm::length(at - lastMoved) > 0.05f) {
            lastMoved = at;
            stillSince = Time::GameTime();
        } else if (Time::GameTime() - stillSince > 1.5f) {
            // Caught on a corner: plan again from here.
            replanAt = 0;
            // Restarting the clock gives the new path its own 1.5 seconds; without it, every
            // following frame spent still would ask for another plan.
            stillSince = Time::GameTime();
        }
        // Slower for the last steps, so as not to overshoot.
        stick.Push(to, std::clamp(Flat(at, end) / 0.6f, 0.35f, 1.0f));
        Step();
    }
    // Every way out of the loop passes here, so the stick is let go before the caller starts
    // waiting on the spot.
    stick.Release();
    if (!reached) {
        Vector3 at = player_->transform().Position();
        ADD_FAILURE() << restaurant_ << ": the walk to " << goal.x << ", " << goal.z << " stopped at " << at.x << ", " << at.z;
    }
    return reached;
}

// Samples the zone's bounds every 0.1 and keeps the point that lies deepest inside and on the
// mesh. Only that point is then checked for a path.
std::optional<ScriptedPlayer::Vector3> ScriptedPlayer::StandPoint(const Collider& zone) const {
    const WorldShape shape = zone.ComputeWorldShape();
    const Vector3 from = player_->transform().Position();
    std::optional<Vector3> best;
    // Starting above zero refuses points within 0.05 of the zone's edge, where a small error in
    // stopping would leave the player outside.
    float bestDepth = 0.05f;
    for (float x = shape.boundsMin.x; x <= shape.boundsMax.x; x += 0.1f)
        for (float z = shape.boundsMin.z; z <= shape.boundsMax.z; z += 0.1f) {
            Vector3 floor(x, 0, z), onMesh;
            float depth = Depth(shape, floor + Vector3(0, 0.9f, 0));
            // The depth test comes first because it is cheap and drops most of what the mesh would
            // be asked about. The mesh's answer may shift by at most 0.02 over the floor, so the
            // depth worked out for the sample still holds for the point kept.
            if (depth <= bestDepth || !mesh_->SamplePosition(floor, 0.05f, onMesh) || Flat(onMesh, floor) > 0.02f) continue;
            best = onMesh;
            bestDepth = depth;
        }
    if (!best) return best;
    std::vector<Vector3> corners;
    bool complete = false;
    // A path that ends short of the spot does not count: the zone is reported as having nowhere to
    // stand.
    if (!mesh_->CalculatePath(from, *best, corners, &complete) || !complete) return std::nullopt;
    return best;
}

bool ScriptedPlayer::Visit(const Collider& zone, const std::function<bool()>& done, float stay) {
    std::optional<Vector3> spot = StandPoint(zone);
    if (!spot) {
        ADD_FAILURE() << restaurant_ << ": nowhere to stand in " << zone.gameObject().Name();
        // Errands such as TakeFrom's callers return true even after this failure, so the same one
        // may be picked again at once. Letting time pass makes sure PlayUntilComplete still
        // reaches its limit.
        Wait(0.5f);
        return false;
    }
    if (!WalkTo(*spot)) return false;
    // False here means that time ran out. The errands mostly ignore it and judge the restaurant
    // anew in the next round.
    return WaitUntil(done, stay);
}

bool ScriptedPlayer::TakeFrom(ObjectPile& pile) {
    return Visit(*ZoneOf(&pile), [&] { return pile.Count() == 0 || tower_->Count() >= player_->Capacity(); }, 6);
}

bool ScriptedPlayer::Collect(MoneyPile& pile) {
    // An empty pile is not enough: the visit also lasts until the pile reports that collecting is
    // over.
    return Visit(*ZoneOf(&pile), [&] { return pile.Count() == 0 && !pile.IsCollectingMoney(); }, 10);
}

bool ScriptedPlayer::PlayUntilComplete(float limitSeconds) {
    // The limit runs from the player's construction, not from this call.
    for (float until = start_ + limitSeconds; !manager_->IsUnlocked() && Time::GameTime() < until;) {
        if (::testing::Test::HasFatalFailure()) return false;
        // The chain stops at the first errand that returns true, so its order is the priority.
        // What is carried goes before any fetching, since the fetching errands refuse to start
        // with something on the tower.
        if (FollowTutorial() || DropWhatIsCarried() || BuyUpgrade() || PayForNextPiece() || ClearTrash() ||
            CollectMoney() || FetchFood() || FetchPackages() || WorkWhereNeeded())
            continue;
        // With nothing to do no errand has advanced the game, so time must pass here or the loop
        // would never end.
        Count("idle");
        Wait(0.5f);
    }
    return manager_->IsUnlocked();
}

// Acts on the kinds of step it knows and returns false for the rest. It also returns false for a
// money step with an empty pile or an upgrade not yet affordable, so that the ordinary errands can
// earn in the meantime.
bool ScriptedPlayer::FollowTutorial() {
    auto* tutorial = FindObjectOfType<TutorialManager>();
    TutorialStep* step = tutorial ? tutorial->CurrentStep() : nullptr;
    if (!step) return false;
    if (auto* walk = dynamic_cast<StepWaitForDistance*>(step); walk && walk->TargetLocation()) {
        Count("tutorial: walk");
        WalkTo(walk->Destination()->Position());
        // WalkTo may return without running a frame when the player is already there; this one
        // gives the tutorial a chance to notice.
        Step();
        return true;
    }
    if (auto* work = dynamic_cast<StepWaitForWorkingTime*>(step)) {
        Count("tutorial: work");
        // The visit ends when the tutorial moves on to another step than the one it began with.
        Visit(*ZoneOf(work->GetWorkstation()->GetWorkingSpot()), [&] { return tutorial->CurrentStep() != step; }, 20);
        return true;
    }
    if (auto* money = dynamic_cast<StepWaitForCollectingMoney*>(step); money && money->GetMoneyPile()->Count() > 0) {
        Count("tutorial: money");
        Collect(*money->GetMoneyPile());
        Step();
        return true;
    }
    if (auto* upgrade = dynamic_cast<StepWaitForUpgrade*>(step);
        upgrade && manager_->GetMoney() >= manager_->GetUpgradePrice(upgrade->UpgradeType())) {
        Count("tutorial: upgrade");
        return Buy(upgrade->UpgradeType());
    }
    return false;
}

bool ScriptedPlayer::DropWhatIsCarried() {
    if (tower_->Count() == 0) return false;
    auto emptied = [&] { return tower_->Count() == 0 && tower_->Height() == 0; };
    ObjectStack* target = nullptr;
    if (tower_->GetStackType() == StackType::Package) {
        if (Shown(manager_->PackageStack()) && !manager_->PackageStack()->IsFull()) target = manager_->PackageStack();
    } else if (tower_->GetStackType() == StackType::Food) {
        // The shown stack with the least food that still has room; of stacks holding 4, 2 and 2
        // the second is taken.
        for (const auto& s : manager_->FoodStacks())
            if (Shown(s.Get()) && !s->IsFull() && (!target || s->Count() < target->Count())) target = s.Get();
    }
    if (target) {
        Count(tower_->GetStackType() == StackType::Food ? "food to a stack" : "packages to the window");
        // A stack that fills up ends the visit with food or packages still carried; the next round
        // then looks for another place for them.
        Visit(*ZoneOf(target), [&] { return emptied() || target->IsFull(); }, 8);
        return true;
    }
    // Trash, or something picked up in passing with nowhere to go (packages walked over before
    // the window is bought): the bin takes anything.
    Count(tower_->GetStackType() == StackType::Trash ? "bin" : "bin (nowhere to put it)");
    Visit(*ZoneOf(manager_->TrashBin()), emptied, 5);
    return true;
}

int64_t ScriptedPlayer::TutorialUpgradePrice() const {
    auto* tutorial = FindObjectOfType<TutorialManager>();
    auto* step = tutorial ? dynamic_cast<StepWaitForUpgrade*>(tutorial->CurrentStep()) : nullptr;
    return step ? manager_->GetUpgradePrice(step->UpgradeType()) : 0;
}

bool ScriptedPlayer::PayForNextPiece() {
    UnlockableBuyer* buyer = manager_->GetUnlockableBuyer();
    if (!Shown(buyer)) return false;
    // Part payments count: a price of 500 with 200 paid leaves 300. If the tutorial waits for an
    // upgrade costing 200, the player sets out only with 500 in hand.
    int64_t remaining = buyer->UnlockPrice() - buyer->PaidAmount();
    // Saving up for the upgrade the tutorial asks for.
    if (manager_->GetMoney() < remaining + TutorialUpgradePrice()) return false;
    Count("pay zone");
    const int32_t count = manager_->UnlockCount();
    // The visit ends when a piece is unlocked or the money is gone, whichever comes first.
    Visit(*ZoneOf(buyer), [&] { return manager_->UnlockCount() != count || manager_->GetMoney() == 0; }, 20);
    return true;
}

bool ScriptedPlayer::BuyUpgrade() {
    // Nothing for upgrades before the restaurant earns: spent early, the money would not buy the
    // counter that brings more.
    if (collected_ == 0) return false;
    const int64_t tutorial = TutorialUpgradePrice();
    // The first hand and the first raise in prices pay for themselves: bought as soon as they can be.
    for (Upgrade u : {Upgrade::EmployeeAmount, Upgrade::Profit})
        if (manager_->GetUpgradeLevel(u) == 0 && manager_->GetMoney() >= manager_->GetUpgradePrice(u) + tutorial) {
            Count("upgrade");
            return Buy(u);
        }
    UnlockableBuyer* buyer = manager_->GetUnlockableBuyer();
    // These upgrades must leave enough for the next piece: with 300 still to pay and no tutorial
    // upgrade, one costing 100 is bought from 400 upwards. The two first purchases above hold back
    // only the tutorial's share.
    int64_t reserve = (Shown(buyer) ? buyer->UnlockPrice() - buyer->PaidAmount() : 0) + tutorial;
    // Staff and profit first: they earn while the player is busy elsewhere.
    for (Upgrade u : {Upgrade::EmployeeAmount, Upgrade::Profit, Upgrade::PlayerCapacity, Upgrade::PlayerSpeed,
                      Upgrade::EmployeeSpeed, Upgrade::EmployeeCapacity}) {
        if (manager_->GetUpgradeLevel(u) >= 5) continue;
        if (manager_->GetMoney() < manager_->GetUpgradePrice(u) + reserve) continue;
        Count("upgrade");
        return Buy(u);
    }
    return false;
}

// Opens the panel, presses the row's button and closes the panel again, with a frame after each
// stage. True only if the level rose by exactly one.
bool ScriptedPlayer::Buy(Upgrade upgrade) {
    GameObject* open = World::Get().Find("Upgrades Button");
    if (!open || !open->GetComponent<Button>()->Click()) {
        ADD_FAILURE() << restaurant_ << ": no upgrade button";
        return false;
    }
    Step();
    bool bought = false;
    // A row whose button cannot be pressed is left alone: nothing is bought and no failure is
    // added, but the panel is still closed below.
    for (UpgradeHandler* row : FindObjectsOfType<UpgradeHandler>())
        if (row->UpgradeType() == upgrade && row->UpgradeButton()->IsInteractable()) {
            int32_t level = manager_->GetUpgradeLevel(upgrade);
            row->UpgradeButton()->Click();
            // The level is read straight after the click, with no frame between, so the purchase
            // must take effect within the click itself.
            bought = manager_->GetUpgradeLevel(upgrade) == level + 1;
            EXPECT_TRUE(bought) << restaurant_ << ": the row of upgrade " << static_cast<int>(upgrade);
            break;
        }
    Step();
    GameObject* panel = World::Get().Find("Upgrade Panel");
    Button* close = panel ? ButtonNamed(panel->transform(), "Close") : nullptr;
    if (!close || !close->Click()) ADD_FAILURE() << restaurant_ << ": the upgrade panel does not close";
    Step();
    if (bought) {
        ++upgradesBought_;
        CheckSave();
    }
    return bought;
}

bool ScriptedPlayer::ClearTrash() {
    if (tower_->Count() > 0) return false;
    std::vector<ObjectPile*> piles;
    for (const auto& p : manager_->TrashPiles())
        if (Shown(p.Get()) && p->Count() > 0) piles.push_back(p.Get());
    ObjectPile* pile = Nearest(piles, player_->transform().Position());
    if (!pile) return false;
    Count("trash from a table");
    TakeFrom(*pile);
    return true;
}

bool ScriptedPlayer::CollectMoney() {
    std::vector<MoneyPile*> piles;
    for (MoneyPile* p : FindObjectsOfType<MoneyPile>())
        if (p->Count() > 0) piles.push_back(p);
    MoneyPile* pile = Nearest(piles, player_->transform().Position());
    if (!pile) return false;
    Count("money");
    Collect(*pile);
    return true;
}

bool ScriptedPlayer::FetchFood() {
    if (tower_->Count() > 0) return false;
    bool wanted = false;
    // Food is wanted once a shown stack is under half its maximum, rounded down: with a maximum of
    // 9, 3 pieces call for more and 4 do not.
    for (const auto& s : manager_->FoodStacks()) wanted |= Shown(s.Get()) && s->Count() < s->MaxStack() / 2;
    if (!wanted) return false;
    ObjectPile* best = nullptr;
    for (const auto& p : manager_->FoodPiles())
        if (Shown(p.Get()) && p->Count() > 0 && (!best || p->Count() > best->Count())) best = p.Get();
    // The fullest machine must offer at least three pieces, or a full load if the player can carry
    // fewer, to be worth the walk.
    if (!best || best->Count() < std::min(3, player_->Capacity())) return false;
    Count("food from a machine");
    TakeFrom(*best);
    return true;
}

bool ScriptedPlayer::FetchPackages() {
    if (tower_->Count() > 0) return false;
    ObjectStack* stack = manager_->PackageStack();
    ObjectPile* pile = manager_->PackagePile();
    // Packages are fetched only while the window's stack is shown and has room, as otherwise they
    // would end in the bin.
    if (!Shown(stack) || !Shown(pile) || stack->IsFull() || pile->Count() == 0) return false;
    Count("packages from the packing table");
    TakeFrom(*pile);
    return true;
}

bool ScriptedPlayer::WorkWhereNeeded() {
    // A place that sells only while someone stands at it, with someone or something waiting there.
    for (Workstation* station : FindObjectsOfType<Workstation>()) {
        if (station->HasWorker() || !station->GetWorkingSpot()) continue;
        std::function<bool()> needed;
        if (auto* counter = dynamic_cast<CounterTable*>(station))
            needed = [counter] { return !counter->Customers().empty() && counter->FoodCount() > 0; };
        else if (auto* window = dynamic_cast<DriveThruCounter*>(station))
            needed = [window] { return !window->Cars().empty() && window->PackageStack()->Count() > 0; };
        else if (auto* packing = dynamic_cast<PackingTable*>(station))
            needed = [packing] { return packing->FoodStack()->Count() > 0; };
        // A station of another kind leaves the function empty, and calling an empty std::function
        // throws, so that is tested first.
        if (!needed || !needed()) continue;
        Count(std::string("working at the ") + station->gameObject().Name());
        // The need is judged again before every frame, so the player leaves once it is gone or the
        // station has a worker.
        Visit(*ZoneOf(station->GetWorkingSpot()), [&] { return !needed() || station->HasWorker(); }, 8);
        return true;
    }
    return false;
}

bool ScriptedPlayer::TravelByMap(int number, const std::string& scene) {
    GameObject* open = World::Get().Find("Map Button");
    if (!open || !open->GetComponent<Button>()->Click()) {
        ADD_FAILURE() << restaurant_ << ": no map button";
        return false;
    }
    Step();
    GameObject* target = World::Get().Find("Restaurant " + std::to_string(number));
    Button* go = target ? target->GetComponent<Button>() : nullptr;
    if (!go || !go->IsInteractable()) {
        ADD_FAILURE() << restaurant_ << ": the map's restaurant " << number << " is locked";
        return false;
    }
    go->Click();
    // The pointers from the constructor are not looked up again after the journey, so the next
    // restaurant needs a ScriptedPlayer of its own.
    return world_.ArriveIn(scene);
}

} // namespace playthrough
