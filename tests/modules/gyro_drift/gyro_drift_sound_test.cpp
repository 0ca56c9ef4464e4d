// The drift-set knob's click through the host: played before the key event, silent without a
// host window, and the key event sent either way.
#include "host_fixture.h"

namespace {

class GyroDriftSound : public HostFixture {
protected:
    std::vector<std::string> lines() {
        std::vector<std::string> all;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) all.push_back(line);
        out.str("");
        return all;
    }
};

TEST_F(GyroDriftSound, TheClickSoundsBeforeTheKeyEvent) {
    run("place Wen.Gyro_drift_set!Wen.Gyro_drift_set\n");
    auto start = lines();
    EXPECT_NE(std::find(start.begin(), start.end(), "sound Wen.Gyro_drift_set load CLICK 1534"), start.end());
    run("click Wen.Gyro_drift_set 54 54\n");
    EXPECT_EQ(lines(), (std::vector<std::string>{"sound Wen.Gyro_drift_set position CLICK 0",
                                                 "sound Wen.Gyro_drift_set play CLICK once", "key 66046 0"}));
}

TEST_F(GyroDriftSound, WithoutHostWindowTheKnobStillAsksTheHost) {
    run("hostwindow none\nplace Wen.Gyro_drift_set!Wen.Gyro_drift_set\n");
    auto start = lines();
    EXPECT_NE(std::find(start.begin(), start.end(), "sound Wen.Gyro_drift_set device refused"), start.end());
    run("click Wen.Gyro_drift_set 54 54\n");
    EXPECT_EQ(lines(), (std::vector<std::string>{"key 66046 0"}));
}

}  // namespace
