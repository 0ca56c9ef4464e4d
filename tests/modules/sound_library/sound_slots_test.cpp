// The sound library's slots over the platform's real sound layer: loading, playing, the lost-buffer
// path and every failure that silences a slot or the whole device. The slots play the autopilot
// module's own recordings, read from its module file.
#include "platform/host_only/platform_host.h"
#include "platform/host_only/sound_host.h"
#include "sound_library/sound_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

char names[][kSoundSlotNameSize] = {"TUM", "BUTTON", ""};
PLATFORM_SOUND_BUFFER buffers[3];

}  // namespace

// Slot 2 has no name: it is never loaded.
const SoundSlotTable snd_slots = {"Wen.Kiru.Autopilot.gau", names, buffers, 3};

namespace {

struct Call {
    std::string op, resource;
    int32_t result;
};

class SoundSlots : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = platform_register_module(PANEL_GAUGE_DIR "/Wen.Kiru.Autopilot.gau");
        ASSERT_NE(module_, 0u) << platform_last_error();
        window_ = platform_register_window("FS98MAIN", "Microsoft Flight Simulator 98");
        // The library runs inside this test, not inside the module: the platform is told whose
        // calls these are, so that it names the buffers after the module's resources.
        platform_sound_set_current_module(module_);
        platform_sound_set_observer(
            [](const PLATFORM_SOUND_CALL *call, void *self) {
                static_cast<SoundSlots *>(self)->calls_.push_back(
                    {platform_sound_op_name(call->op), call->resource, call->result});
            },
            this);
    }
    void TearDown() override {
        snd_shutdown();
        platform_sound_set_observer(nullptr, nullptr);
        platform_sound_set_current_module(0);
        platform_unregister_window(window_);
        platform_unregister_module(module_);
    }

    // The calls since the last take, as "op resource result" (result 0 or "fail").
    std::vector<std::string> take_calls() {
        std::vector<std::string> out;
        for (const Call &c : calls_) out.push_back(c.op + " " + c.resource + (c.result == 0 ? "" : " fail"));
        calls_.clear();
        return out;
    }

    // The samples the module's resource holds for a wave, and those its slot's buffer holds now.
    std::vector<uint8_t> resource_samples(const char *name) {
        const uint8_t *data = nullptr;
        uint32_t size = 0;
        EXPECT_EQ(snd_find_wave(module_, name, nullptr, &data, &size), 1);
        return {data, data + size};
    }
    std::vector<uint8_t> buffer_samples(uint32_t slot) {
        PLATFORM_SOUND_BUFFER_STATE state;
        EXPECT_EQ(platform_sound_buffer_state(buffers[slot], &state), PLATFORM_OK);
        return {state.samples, state.samples + state.bytes};
    }

    PLATFORM_MODULE module_ = 0;
    PLATFORM_WINDOW window_ = 0;
    std::vector<Call> calls_;
};

TEST_F(SoundSlots, StartLoadsEveryNamedSlotAndPlaysRewind) {
    EXPECT_EQ(snd_start(window_), 1);
    EXPECT_NE(buffers[0], 0u);
    EXPECT_NE(buffers[1], 0u);
    EXPECT_EQ(buffers[2], 0u);
    EXPECT_EQ(buffer_samples(0), resource_samples("TUM"));
    EXPECT_EQ(buffer_samples(1), resource_samples("BUTTON"));
    take_calls();

    EXPECT_EQ(snd_play_slot(0), 1);
    EXPECT_EQ(snd_play_slot(0), 1);  // a second click restarts it from the start
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"position TUM", "play TUM", "position TUM", "play TUM"}));
    EXPECT_EQ(snd_play_slot(2), 0);  // the unnamed slot
    EXPECT_EQ(snd_play_slot(3), 0);  // no such slot
    EXPECT_TRUE(take_calls().empty());

    EXPECT_EQ(snd_shutdown(), 1);
    EXPECT_EQ(buffers[0], 0u);
    EXPECT_EQ(buffers[1], 0u);
    EXPECT_EQ(platform_sound_buffers(nullptr, 0), 0u);
    EXPECT_EQ(snd_play_slot(0), 0);
}

TEST_F(SoundSlots, LostBufferIsRestoredRefilledAndPlayedInTheSameCall) {
    snd_start(window_);
    take_calls();
    ASSERT_EQ(platform_sound_lose("TUM"), 1u);
    EXPECT_EQ(snd_play_slot(0), 1);
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"position TUM", "play TUM fail", "restore TUM", "restore TUM",
                                                      "lock TUM", "unlock TUM", "position TUM", "play TUM"}));
    EXPECT_EQ(buffer_samples(0), resource_samples("TUM"));
}

TEST_F(SoundSlots, FailedRefillGivesZeroAndTheNextPlayTriesAgain) {
    snd_start(window_);
    platform_sound_lose("BUTTON");
    ASSERT_EQ(platform_sound_fail_next(PLATFORM_SOUND_OP_LOCK, "BUTTON"), PLATFORM_OK);
    take_calls();
    EXPECT_EQ(snd_play_slot(1), 0);
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"position BUTTON", "play BUTTON fail", "restore BUTTON",
                                                      "restore BUTTON", "lock BUTTON fail"}));
    // The buffer is no longer lost, but it is still empty: it is filled before it plays.
    EXPECT_EQ(snd_play_slot(1), 1);
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"restore BUTTON", "lock BUTTON", "unlock BUTTON",
                                                      "position BUTTON", "play BUTTON"}));
    EXPECT_EQ(buffer_samples(1), resource_samples("BUTTON"));
}

// A restore that fails, and any play failure other than a lost buffer: the call gives 0 and
// nothing is retried.
TEST_F(SoundSlots, OtherFailuresAreNotRetried) {
    snd_start(window_);
    platform_sound_lose("TUM");
    platform_sound_fail_next(PLATFORM_SOUND_OP_RESTORE, "TUM");
    take_calls();
    EXPECT_EQ(snd_play_slot(0), 0);
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"position TUM", "play TUM fail", "restore TUM fail"}));

    platform_sound_fail_next(PLATFORM_SOUND_OP_PLAY, "BUTTON");
    EXPECT_EQ(snd_play_slot(1), 0);
    EXPECT_EQ(take_calls(), (std::vector<std::string>{"position BUTTON", "play BUTTON fail"}));
    EXPECT_EQ(snd_play_slot(1), 1);
}

// Failures at start-up: the device, its binding, one slot's buffer or its fill.
TEST_F(SoundSlots, StartFailuresSilenceWhatTheyTouch) {
    struct Case {
        const char *name;
        PLATFORM_SOUND_OP op;
        const char *resource;
        PLATFORM_WINDOW window;  // 0: no host window
        bool tum_plays, button_plays;
    };
    const Case cases[] = {
        {"no host window", PLATFORM_SOUND_OP_COUNT, nullptr, 0, false, false},
        {"device creation fails", PLATFORM_SOUND_OP_CREATE, nullptr, window_, false, false},
        {"binding fails", PLATFORM_SOUND_OP_BIND, nullptr, window_, false, false},
        {"TUM's buffer cannot be made", PLATFORM_SOUND_OP_BUFFER, "TUM", window_, false, true},
        {"BUTTON cannot be filled", PLATFORM_SOUND_OP_LOCK, "BUTTON", window_, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.op != PLATFORM_SOUND_OP_COUNT) {
            ASSERT_EQ(platform_sound_fail_next(c.op, c.resource), PLATFORM_OK);
        }
        EXPECT_EQ(snd_start(c.window), 1);
        EXPECT_EQ(snd_play_slot(0), c.tum_plays ? 1 : 0);
        EXPECT_EQ(snd_play_slot(1), c.button_plays ? 1 : 0);
        snd_shutdown();
        // Nothing is left behind, not even a buffer that could not be filled.
        EXPECT_EQ(platform_sound_buffers(nullptr, 0), 0u);
    }
}

}  // namespace
