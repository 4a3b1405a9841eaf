// The computer's bank app: shows the bank balance that buyers' transfers fill.
#pragma once

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/GameVariable.h"
#include "game/core/UangConverter.h"

namespace lapak {

class BankApp final : public eng::Component {
    ENG_COMPONENT(BankApp)
public:
    eng::Ref<UangConverter> uangConverter;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<eng::Text> textSaldo;

    void Refresh();

    void onStart() override { Refresh(); }
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
