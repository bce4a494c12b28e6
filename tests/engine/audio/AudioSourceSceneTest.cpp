/*
 * Loads small scenes from JSON text and checks the AudioSource components that result. Settings in
 * the text become volume, clip, loop, play-on-awake and mixer group, with names turned into the
 * shared clip and the shared mixer's group. Mistakes are treated in two ways: an unknown clip or
 * group name logs a warning and the load goes on, whereas an unknown setting makes the load fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

class AudioSourceScene : public engine::testing::AudioTest {};

TEST_F(AudioSourceScene, SettingsComeFromTheSceneFile) {
    LogCapture log;
    ASSERT_TRUE(SceneLoader::LoadSceneFromString(R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "settings": {
            "volume": 0.4, "clip": "MenuMusic", "loop": true, "playOnAwake": true,
            "outputAudioMixerGroup": "BGM"}}]},
        {"name": "Effects", "components": [{"type": "AudioSource", "settings": {
            "outputAudioMixerGroup": "SFX"}}]}
    ]})"));
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(log.Errors().empty());
    GameObject* musicObject = World::Get().Find("Music");
    GameObject* effectsObject = World::Get().Find("Effects");
    // A fatal check, because the lines below use both pointers and a null would crash the whole
    // test program.
    ASSERT_TRUE(musicObject && effectsObject);
    auto* music = musicObject->GetComponent<AudioSource>();
    auto* effects = effectsObject->GetComponent<AudioSource>();
    ASSERT_TRUE(music && effects);

    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    // Compares pointers: the scene must use the same shared clip that Get returns, not a copy with
    // equal content.
    EXPECT_EQ(music->Clip().get(), AudioClips::Get("MenuMusic").get());
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->OutputAudioMixerGroup(), Audio::Mixer().FindGroup("BGM"));
    EXPECT_TRUE(music->IsPlaying()); // played on awake

    // This object sets only its group, so the other values are the component's defaults: full
    // volume, no clip, no loop and no automatic start.
    EXPECT_FLOAT_EQ(effects->Volume(), 1.0f);
    EXPECT_EQ(effects->Clip(), nullptr);
    EXPECT_FALSE(effects->Loop());
    EXPECT_FALSE(effects->PlayOnAwake());
    EXPECT_FALSE(effects->IsPlaying());
    EXPECT_EQ(effects->OutputAudioMixerGroup(), Audio::Mixer().FindGroup("SFX"));
}

TEST_F(AudioSourceScene, UnknownClipOrGroupNamesAreReported) {
    LogCapture log;
    ASSERT_TRUE(SceneLoader::LoadSceneFromString(R"({"objects": [
        {"name": "Odd", "components": [{"type": "AudioSource", "settings": {
            "clip": "Fanfare", "outputAudioMixerGroup": "Voices", "playOnAwake": true}}]}
    ]})"));
    // The comparison covers order as well as text, so the clip must be looked up before the group.
    // Each bad name gives one warning and the load still succeeds.
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Cannot load audio clip \"Fanfare\": no such built-in clip",
                                                        "Unknown audio mixer group \"Voices\""}));
    auto* src = World::Get().Find("Odd")->GetComponent<AudioSource>();
    EXPECT_EQ(src->Clip(), nullptr);
    EXPECT_EQ(src->OutputAudioMixerGroup(), nullptr);
    // Play-on-awake is set, but the failed lookup left no clip, so there is nothing to start.
    EXPECT_FALSE(src->IsPlaying());
}

TEST_F(AudioSourceScene, AnUnknownFieldFailsTheLoad) {
    LogCapture log;
    EXPECT_FALSE(SceneLoader::LoadSceneFromString(R"({"objects": [
        {"name": "Odd", "components": [{"type": "AudioSource", "settings": {"pitch": 2}}]}
    ]})"));
    // One mistake must give one error, without follow-on messages for the object or the scene.
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
