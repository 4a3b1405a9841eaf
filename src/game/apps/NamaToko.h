// The computer's shop-rename app: a new name costs 50, is typed as letters only (any alphabet,
// at most 12) and is stored as "TOKO " and those letters.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Life.h"
#include "engine/ui/Widgets.h"
#include "game/core/AudioManager.h"
#include "game/core/GameVariable.h"
#include "game/core/PemberitahuanSistem.h"
#include "game/core/Uang.h"

namespace lapak {

class NamaToko final : public eng::Component {
    ENG_COMPONENT(NamaToko)
public:
    static constexpr int kPanjangMaks = 12;
    static constexpr float kHarga = 50.0f;

    eng::Ref<eng::Text> namaToko;
    eng::Ref<eng::TextInput> inputFieldNamaToko;
    eng::Ref<eng::Button> buttonGunakan;
    eng::Ref<GameVariable> gameVariable;
    eng::Ref<Uang> uang;
    eng::Ref<PemberitahuanSistem> pemberitahuanSistem;
    eng::Ref<AudioManager> audioManager;
    eng::RefList<eng::Text> labelNamaToko;  // the sign's and the HUD's name, kept with the state record

    void ValidateInput(const std::string& text);
    static std::string RemoveNonLetters(const std::string& text);
    void TryGantiNamaToko();
    // Shows the state record's name everywhere it is read.
    void TampilkanNama();

    // Whether a code point counts as a letter: any alphabet's, not a digit, space or mark.
    static bool isLetter(char32_t c);
    // The first `n` code points of UTF-8 `text`, and the count of code points in it.
    static std::string firstCodePoints(std::string_view text, int n);
    static int countCodePoints(std::string_view text);

    void onStart() override;
    void describe(eng::Fields& f) override;
};

}  // namespace lapak
