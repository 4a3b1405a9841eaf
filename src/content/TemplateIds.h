// Ids of the object templates the town registers and game components copy.
#pragma once

namespace lapak {

inline constexpr const char* kTemplateKardus = "Kardus";            // a lot's box, object "kardus"
inline constexpr const char* kTemplateSampah = "Sampah";            // a lot's trash bag, object "sampah"
inline constexpr const char* kTemplatePartikelBuka = "Partikel Buka";  // a container bursting open
inline constexpr const char* kTemplatePartikelBau = "Partikel Bau";    // the smell over a trash bag
inline constexpr const char* kTemplateFxBid = "Fx Bid";                // over a rival whose bid leads
inline constexpr const char* kTemplatePembeli = "NpcPembeli";          // a buyer walking in from the street
inline constexpr const char* kTemplateMaling = "NpcMaling";            // a thief walking in from the street
inline constexpr const char* kTemplateBiasa = "NpcBiasa";              // a passer-by on the street
inline constexpr const char* kTemplateChat = "Gelembung Chat";         // one bubble of the haggling panel
inline constexpr const char* kTemplateContentBerita = "ContentBerita";  // one entry of the market news
inline constexpr const char* kTemplatePartikelSemprot = "Partikel Semprot";  // the air freshener's cloud
inline constexpr const char* kTemplatePartikelBauToko = "Partikel Bau Toko";  // a stale shop's haze
// The pieces of trash on the shop floor.
inline constexpr const char* kTemplateSampahKertas = "Sampah Kertas";
inline constexpr const char* kTemplateSampahKaleng = "Sampah Kaleng";
inline constexpr const char* kTemplateSampahBotol = "Sampah Botol";
inline constexpr const char* kTemplateSampahKulit = "Sampah Kulit";
inline constexpr const char* kTemplateRobotClener = "Robot Clener";  // the cleaning robot, sold in town

}  // namespace lapak
