// Named animation parameters of one character or moving part. Game code sets them ("open",
// "Transisi"); pose components next to it read them each frame and move the model's parts
// procedurally. Unset parameters read as 0 / false.
#pragma once

#include <map>
#include <string>

#include "engine/Component.h"

namespace eng {

class Animator final : public Component {
    ENG_COMPONENT(Animator)
public:
    void setFloat(const std::string& name, float value);
    float getFloat(const std::string& name) const;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    void setInteger(const std::string& name, int value) { setFloat(name, static_cast<float>(value)); }
    int getInteger(const std::string& name) const { return static_cast<int>(getFloat(name)); }

    // Seconds of game time since the parameter last took a new value (a large number when it
    // never did), so a pose can blend into its new state.
    float sinceChange(const std::string& name) const;
    // Number of times the parameter took a new value; tests and poses watch it.
    int changes(const std::string& name) const;

    void onUpdate() override;
    void describe(Fields& f) override;

private:
    struct Param {
        float value = 0.0f;
        float since = 1e6f;
        int changes = 0;
    };
    void set(const std::string& name, float value);
    std::map<std::string, Param> params_;
};

}  // namespace eng
