// The bones of the one body every person of the town wears, in its skin's order: what the
// pose turns and what the model builder hangs its parts on.
#pragma once

#include <cstdint>

namespace lapak {

enum PersonBone : std::uint8_t {
    kBoneBadan, kBoneDada, kBoneKepala, kBoneMulut,
    kBoneLenganKiri, kBoneLenganKanan, kBoneLenganBawahKiri, kBoneLenganBawahKanan, kBoneTanganKiri, kBoneTanganKanan,
    kBonePahaKiri, kBonePahaKanan, kBoneBetisKiri, kBoneBetisKanan, kBoneKakiKiri, kBoneKakiKanan,
    kPersonBoneCount
};

}  // namespace lapak
