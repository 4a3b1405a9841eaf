// The scene-object names the interaction ray dispatches on, as the town gives them. Interact
// objects (layer 7) match in any letter case; the two hover names and the people (layer 9)
// match exactly.
#pragma once

namespace lapak {

// Interact objects.
inline constexpr const char* kNamaKomputer = "Komputer";
inline constexpr const char* kNamaSampah = "sampah";
inline constexpr const char* kNamaGudang = "gudang";  // also the warehouse's exact hover name
inline constexpr const char* kNamaKardus = "kardus";
inline constexpr const char* kNamaPembeli = "pembeli";
inline constexpr const char* kNamaHalte = "Halte Bis";
inline constexpr const char* kNamaTidur = "Tidur";
inline constexpr const char* kNamaPapanToko = "Papan Toko";
inline constexpr const char* kNamaDisplay = "Display Barang";  // also the stand's exact hover name

// People.
inline constexpr const char* kNamaBangJon = "Bang Jon";
inline constexpr const char* kNamaBela = "Bela";
inline constexpr const char* kNamaKakek = "Kakek";

// Icons of the interact button beyond the target kinds' own.
inline constexpr const char* kIconBicara = "bicara";
inline constexpr const char* kIconBeli = "beli";

}  // namespace lapak
