/*
 * Simulates a rewarded-video service from one state object: requests are queued into it and a
 * per-frame hook answers them. Initialize and Load record what was asked and in which frame;
 * Update later completes initialisation, answers due loads and advances the shown ad, in that
 * order. Show builds its panel at once, and the viewing ends through the close button, the
 * early-close mode, the time running out or the panel vanishing with its scene. Callbacks may call
 * back into the service, so queues and the viewing are detached from the state before callbacks
 * run.
 */
#include "engine/ads/RewardedAds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {

namespace {

// Frame times add up in single precision: 30 frames of 1/60 s fall a hair short of 0.5 s.
constexpr float kTimeSlack = 1e-4f;
const AdReward kReward{"coins", 1};

struct WaitingInit {
    Ref<Component> listener;
    int64_t askedIn;
    RewardedAds::InitializationCallback run;
};

struct PendingLoad {
    Ref<Component> listener;
    int64_t askedIn = 0;
    // Game time gathered since the request; the frame that asked adds nothing to it.
    float waited = 0.0f;
    std::string adUnitId;
    // Decided when asked, so a request is answered as the service stood then.
    std::optional<AdError> error;
    RewardedAds::LoadCallback run;
};

struct KnownAd {
    uint64_t id;
    std::string adUnitId;
    // A shown ad stays in the list with this set, so its handle can still name its ad unit until
    // Reset.
    bool shown = false;
};

// The panel's parts are Refs because a scene change can destroy them while the viewing is still
// recorded.
struct Viewing {
    Ref<Component> listener;
    RewardedAd::RewardCallback onReward;
    int64_t shownIn = 0;
    float elapsed = 0.0f;
    bool closesEarly = false;
    Ref<Canvas> panel;
    Ref<Text> countdown;
    Ref<Button> close;
};

enum class InitState { NotStarted, Running, Done };

// Reset replaces the whole object with a fresh one, so each field's default here is also its value
// after a Reset.
struct State {
    AdFailureMode mode = AdFailureMode::None;
    InitState init = InitState::NotStarted;
    int64_t initAskedIn = 0;
    std::vector<WaitingInit> waiting;
    std::vector<PendingLoad> loads;
    std::vector<KnownAd> ads;
    std::optional<Viewing> viewing;
};

State& S() {
    static State state;
    return state;
}

int g_generation = 0;
// Never reset, so a handle kept from before a Reset names no ad of after it.
uint64_t g_nextAdId = 0;

bool Listening(const Ref<Component>& listener) {
    Component* c = listener.Get();
    return c && !c->IsDestroying() && !c->gameObject().IsDestroying();
}

// The result points into the ads vector: a later load that adds an ad may move it, so don't keep
// it across a callback.
KnownAd* Find(uint64_t id) {
    if (id == 0) return nullptr;
    for (KnownAd& ad : S().ads)
        if (ad.id == id) return &ad;
    return nullptr;
}

// Needs exactly one slash with text on both sides: "a/b" passes, while "/b", "a/" and "a/b/c"
// fail.
bool IsValidAdUnit(const std::string& id) {
    size_t slash = id.find('/');
    return slash != std::string::npos && slash > 0 && slash + 1 < id.size() && id.find('/', slash + 1) == std::string::npos;
}

void DestroyPanel(const Viewing& viewing) {
    if (Canvas* panel = viewing.panel.Get()) Destroy(&panel->gameObject());
}

// Over before the reward runs, so the reward may show the next ad; the panel goes last.
void EndViewing(bool rewarded) {
    State& s = S();
    Viewing ended = std::move(*s.viewing);
    // Moving the value out leaves the optional engaged; this reset is what makes IsShowing false
    // before the reward runs.
    s.viewing.reset();
    if (rewarded && Listening(ended.listener) && ended.onReward) ended.onReward(kReward);
    DestroyPanel(ended);
}

// Callbacks may ask again: the due ones leave `pending` before any of them runs.
template <class T, class IsDue>
std::vector<T> TakeDue(std::vector<T>& pending, IsDue isDue) {
    // Both lists keep the order of asking. The predicate runs once per item and may change it,
    // which AnswerLoads uses to add up waiting time.
    std::vector<T> due, later;
    for (T& item : pending) (isDue(item) ? due : later).push_back(std::move(item));
    pending = std::move(later);
    return due;
}

std::string CountdownLine(float secondsLeft) {
    // Rounds up, so 4.98 s left still reads 5 and 0.2 s reads 1; 0 never stands there while time
    // remains.
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f))));
}

RectTransform& Element(const char* name, Transform& parent) {
    return GameObject::Create(name, &parent).AddComponent<RectTransform>();
}

// Part of the active scene, so a scene change takes it away with everything else; the service then
// counts the viewing as ended without a reward, as the listener that would get it went too.
void BuildPanel(Viewing& viewing) {
    GameObject& root = GameObject::Create("Rewarded Ad");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = RewardedAds::kPanelSortOrder;

    RectTransform& backdrop = Element("Backdrop", root.transform());
    backdrop.StretchToParent();
    // No sprite: a plain rectangle leaves no corner of the game showing.
    Image& shade = backdrop.gameObject().AddComponent<Image>();
    shade.SetColor({0.05f, 0.05f, 0.08f, 0.96f});
    shade.raycastTarget = true;

    RectTransform& line = Element("Countdown", root.transform());
    line.SetSizeDelta({600.0f, 80.0f});
    Text& countdown = line.gameObject().AddComponent<Text>();
    countdown.fontSize = 40.0f;
    countdown.bold = true;
    countdown.SetText(CountdownLine(RewardedAds::kViewingTime));

    RectTransform& corner = Element("Close", root.transform());
    // Anchors and pivot share the (1, 1) corner, so the negative offset below insets the button by
    // 24 units on each axis.
    corner.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    corner.SetPivot({1.0f, 1.0f});
    corner.SetSizeDelta({160.0f, 60.0f});
    corner.SetAnchoredPosition({-24.0f, -24.0f});
    // The image first: the button tints the first graphic on its object.
    corner.gameObject().AddComponent<Image>().SetSprite("button");
    Button& close = corner.gameObject().AddComponent<Button>();
    RectTransform& caption = Element("Label", corner.transform());
    caption.StretchToParent();
    Text& word = caption.gameObject().AddComponent<Text>();
    word.fontSize = 26.0f;
    word.SetColor({0.1f, 0.1f, 0.1f, 1.0f});
    word.SetText("Close");

    viewing.panel = &canvas;
    viewing.countdown = &countdown;
    viewing.close = &close;
}

void RunInitialisation(int64_t frame) {
    State& s = S();
    // In the no-init mode the state stays Running and the callbacks stay queued; if the mode is
    // changed later, the next update completes it.
    if (s.init == InitState::Running && s.mode != AdFailureMode::NoInit && frame > s.initAskedIn) s.init = InitState::Done;
    if (s.init != InitState::Done || s.waiting.empty()) return;
    // A callback asked for in frame 10 runs in frame 11 at the earliest. One that calls Initialize
    // again is queued with the current frame and so waits for the next.
    std::vector<WaitingInit> due = TakeDue(s.waiting, [frame](const WaitingInit& w) { return w.askedIn < frame; });
    for (WaitingInit& w : due)
        if (Listening(w.listener) && w.run) w.run();
}

} // namespace

int RewardedAds::Install() {
    // The hook keeps its own number and does nothing once a later Install has raised the counter,
    // so an older hook still registered cannot make time pass twice in a frame.
    int mine = ++g_generation;
    Reset();
    return Application::AddPhaseHook(Application::Phase::Input, [mine] {
        if (mine == g_generation) Update();
    });
}

void RewardedAds::Reset() {
    State& s = S();
    // Must come before the state is replaced, which drops the Ref the panel is found by.
    if (s.viewing) DestroyPanel(*s.viewing);
    s = State();
    // getenv gives null for an unset variable, which a string_view must not be built from.
    const char* value = std::getenv(kFailureVariable);
    SetFailureMode(value ? value : "");
}

void RewardedAds::SetFailureMode(std::string_view value) {
    AdFailureMode& mode = S().mode;
    if (value.empty())
        mode = AdFailureMode::None;
    else if (value == "no-fill")
        mode = AdFailureMode::NoFill;
    else if (value == "no-init")
        mode = AdFailureMode::NoInit;
    else if (value == "closed-early")
        mode = AdFailureMode::ClosedEarly;
    else if (value == "cannot-show")
        mode = AdFailureMode::CannotShow;
    else {
        mode = AdFailureMode::None;
        Log::Warning(std::string(kFailureVariable) + ": unknown value '" + std::string(value) + "'; ads work normally");
    }
}

AdFailureMode RewardedAds::FailureMode() { return S().mode; }

void RewardedAds::Initialize(const Ref<Component>& listener, InitializationCallback onComplete) {
    State& s = S();
    if (s.init == InitState::NotStarted) {
        s.init = InitState::Running;
        s.initAskedIn = Time::FrameCount();
    }
    s.waiting.push_back({listener, Time::FrameCount(), std::move(onComplete)});
}

bool RewardedAds::IsInitialized() { return S().init == InitState::Done; }

void RewardedAds::Load(const std::string& adUnitId, const AdRequest& /*request*/, const Ref<Component>& listener,
                       LoadCallback onLoaded) {
    State& s = S();
    PendingLoad load;
    load.listener = listener;
    load.askedIn = Time::FrameCount();
    load.adUnitId = adUnitId;
    load.run = std::move(onLoaded);
    // The order decides which error is reported: a malformed id is InvalidRequest even before
    // initialisation, and NoFill is given only once the service is initialised. Errors wait out
    // the same latency as ads.
    if (!IsValidAdUnit(adUnitId))
        load.error = AdError{AdError::Code::InvalidRequest, "ad unit id '" + adUnitId + "' is not <publisher>/<unit>"};
    else if (s.init != InitState::Done)
        load.error = AdError{AdError::Code::NotInitialized, "the ad service is not initialised"};
    else if (s.mode == AdFailureMode::NoFill)
        load.error = AdError{AdError::Code::NoFill, "no ad to show"};
    s.loads.push_back(std::move(load));
}

bool RewardedAds::CanShow(const RewardedAd& ad) {
    const State& s = S();
    const KnownAd* known = Find(ad.Id());
    // The mode is read now, not when the ad was loaded, so switching to cannot-show also blocks
    // ads already handed out.
    return known && !known->shown && !s.viewing && s.mode != AdFailureMode::CannotShow;
}

bool RewardedAds::Show(const RewardedAd& ad, const Ref<Component>& listener, RewardedAd::RewardCallback onReward) {
    if (!CanShow(ad)) return false;
    State& s = S();
    // Find cannot return null here, as CanShow has just found the same id.
    KnownAd& known = *Find(ad.Id());
    known.shown = true;
    Log::Info("Showing a rewarded ad of " + known.adUnitId);
    Viewing viewing;
    viewing.listener = listener;
    viewing.onReward = std::move(onReward);
    viewing.shownIn = Time::FrameCount();
    // Fixed when shown: changing the failure mode during a viewing does not alter how that viewing
    // ends.
    viewing.closesEarly = s.mode == AdFailureMode::ClosedEarly;
    BuildPanel(viewing);
    viewing.close->onClick.Add(&S(), [] { Close(); });
    // Stored last, with the panel complete and its button wired; until here the service still
    // counts as showing nothing.
    s.viewing = std::move(viewing);
    return true;
}

bool RewardedAds::IsShowing() { return S().viewing.has_value(); }

float RewardedAds::TimeLeft() {
    const State& s = S();
    return s.viewing ? std::max(kViewingTime - s.viewing->elapsed, 0.0f) : 0.0f;
}

Canvas* RewardedAds::Panel() { return S().viewing ? S().viewing->panel.Get() : nullptr; }
Text* RewardedAds::CountdownText() { return S().viewing ? S().viewing->countdown.Get() : nullptr; }
Button* RewardedAds::CloseButton() { return S().viewing ? S().viewing->close.Get() : nullptr; }

void RewardedAds::Update() {
    int64_t frame = Time::FrameCount();
    float dt = Time::DeltaTime();
    // Initialisation goes first, so a Load made from its callback finds the service ready. That
    // load joins the queue in this same frame, but gathers no waiting time until the next.
    RunInitialisation(frame);
    AnswerLoads(frame, dt);
    RunViewing(frame, dt);
}

void RewardedAds::Close() {
    if (S().viewing) EndViewing(false);
}

void RewardedAds::AnswerLoads(int64_t frame, float dt) {
    State& s = S();
    if (s.loads.empty()) return;
    // At 60 frames a second, a load asked for in frame 100 gathers time from frame 101 and is
    // answered in frame 130, after 30 frames or 0.5 s.
    std::vector<PendingLoad> due = TakeDue(s.loads, [frame, dt](PendingLoad& load) {
        if (load.askedIn < frame) load.waited += dt;
        return load.waited >= kLoadLatency - kTimeSlack;
    });
    for (PendingLoad& load : due) {
        // Checked just before each call, not once for the batch, because an earlier callback may
        // have destroyed a later one's listener.
        if (!Listening(load.listener) || !load.run) continue;
        if (load.error) {
            load.run(RewardedAd(), load.error);
            continue;
        }
        // The ad is recorded before its callback runs, so the callback can show it straight away.
        // Ids start at 1, as 0 means the empty handle.
        s.ads.push_back({++g_nextAdId, load.adUnitId});
        load.run(RewardedAd(s.ads.back().id), std::nullopt);
    }
}

void RewardedAds::RunViewing(int64_t frame, float dt) {
    State& s = S();
    if (!s.viewing) return;
    Viewing& v = *s.viewing;
    if (!v.panel) {
        s.viewing.reset();
        return;
    }
    // The frame that showed the ad adds no time, so its delta, which passed before the panel
    // existed, is not counted as watched.
    if (frame <= v.shownIn) return;
    v.elapsed += dt;
    if (v.closesEarly && v.elapsed >= kEarlyCloseTime - kTimeSlack) {
        // Closing resets the optional that v refers into, so nothing may touch v afterwards.
        Close();
        return;
    }
    if (v.elapsed < kViewingTime - kTimeSlack) {
        if (Text* countdown = v.countdown.Get()) countdown->SetText(CountdownLine(kViewingTime - v.elapsed));
        return;
    }
    EndViewing(true);
}

std::string RewardedAds::AdUnitOf(const RewardedAd& ad) {
    const KnownAd* known = Find(ad.Id());
    return known ? known->adUnitId : std::string();
}

} // namespace engine::ads
