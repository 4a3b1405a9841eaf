/*
 * Turns typed text into a letters-only shop name and charges for it. Text is walked as UTF-8 by
 * decode, on which the counting, cutting and filtering helpers rest, so lengths are in code points
 * and not bytes. ValidateInput trims the field as its value changes; TryGantiNamaToko filters once
 * more, takes the price, stores the name in the state record and has TampilkanNama copy it to the
 * labels.
 */
#include "game/apps/NamaToko.h"

#include "engine/Inspect.h"

namespace lapak {

namespace {

// One code point from `s` at `i` (advanced past it); invalid bytes give U+FFFF, never a letter.
char32_t decode(std::string_view s, std::size_t& i) {
    // This first read is unchecked: the caller must keep `i` below s.size().
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow: 0xC3 starts with 110, so one does. A
    // stray continuation byte such as 0x80 fits no pattern and gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFF;
    }
    // Keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop then makes (3 << 6) |
    // 0x29 = 0xE9.
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        // A broken sequence leaves `i` on the offending byte, not past it, so a good character
        // there is still read: C3 41 gives U+FFFF, then 'A'.
        if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
            i = j;
            return 0xFFFF;
        }
        c = (c << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
    }
    i = j;
    return c;
}

// Both ends belong to the range.
struct Range {
    char32_t from, to;
};

// Not letters beyond ASCII: punctuation, symbols, digits of other scripts, marks, private use,
// emoji. What is left of the planes are the alphabets and syllabaries.
constexpr Range kNotLetters[] = {
    {0x0080, 0x00BF}, {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x02C2, 0x02C5}, {0x02D2, 0x02DF},
    {0x0300, 0x036F}, {0x0482, 0x0489}, {0x055A, 0x055F}, {0x0589, 0x05CF}, {0x0600, 0x061F},
    {0x064B, 0x066D}, {0x06D4, 0x06D4}, {0x06DD, 0x06ED}, {0x06F0, 0x06F9}, {0x0964, 0x096F},
    {0x0E3F, 0x0E3F}, {0x0E50, 0x0E5B}, {0x2000, 0x2BFF}, {0x3000, 0x303F}, {0xD800, 0xF8FF},
    {0xFE00, 0xFE6F}, {0xFF00, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFF0, 0xFFFF},
    {0x1F000, 0x1FFFF}, {0xE0000, 0x10FFFF},
};

}  // namespace

bool NamaToko::isLetter(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    for (const Range& r : kNotLetters)
        if (c >= r.from && c <= r.to) return false;
    // Four bytes can decode past the last Unicode code point: F7 BF BF BF gives 0x1FFFFF, which no
    // range above covers.
    return c <= 0x10FFFF;
}

int NamaToko::countCodePoints(std::string_view text) {
    int n = 0;
    // Each decode moves `i` by at least one byte, even on bad input, so the loop ends.
    for (std::size_t i = 0; i < text.size(); ++n) decode(text, i);
    return n;
}

// Cuts between code points, so a multi-byte letter is never split. Shorter text comes back whole.
std::string NamaToko::firstCodePoints(std::string_view text, int n) {
    std::size_t i = 0;
    for (int k = 0; k < n && i < text.size(); ++k) decode(text, i);
    return std::string(text.substr(0, i));
}

std::string NamaToko::RemoveNonLetters(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // Marks where the code point starts, so its own bytes are copied and nothing is
        // re-encoded. Broken bytes decode to U+FFFF, which the table rules out, and so drop away.
        const std::size_t from = i;
        if (isLetter(decode(text, i))) out.append(text, from, i - from);
    }
    return out;
}

void NamaToko::onStart() {
    TampilkanNama();
    if (buttonGunakan) buttonGunakan->onClick.add(*this, [this] { TryGantiNamaToko(); });
    if (inputFieldNamaToko) {
        inputFieldNamaToko->characterLimit = 0;  // counted here in letters, not bytes
        inputFieldNamaToko->onValueChanged.add(*this, [this](const std::string& t) { ValidateInput(t); });
    }
}

void NamaToko::ValidateInput(const std::string& text) {
    if (!inputFieldNamaToko) return;
    // Setting the text re-runs this check; each pass only shortens it, so it settles.
    if (countCodePoints(text) > kPanjangMaks) {
        // The cut comes before the filter here: "AB1" and twelve more letters are cut to twelve
        // code points, and the next pass leaves eleven letters.
        inputFieldNamaToko->setText(firstCodePoints(text, kPanjangMaks));
        return;
    }
    if (text.empty()) return;
    const std::string letters = RemoveNonLetters(text);
    // Written back only when something was removed; clean text must not set the field again, or
    // the check would keep calling itself.
    if (letters != text) inputFieldNamaToko->setText(letters);
}

void NamaToko::TryGantiNamaToko() {
    if (!gameVariable || !inputFieldNamaToko) return;
    // What a script wrote straight into the field is checked as typing would have been.
    const std::string typed = firstCodePoints(RemoveNonLetters(inputFieldNamaToko->text()), kPanjangMaks);
    if (typed.empty()) {
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("nama toko tidak boleh kosong");
        return;
    }
    // Exactly 50 is enough.
    if (gameVariable->uangPemain >= kHarga) {
        if (uang) uang->KurangiUang(kHarga);
        // Stored before TampilkanNama runs, since that reads the name back from the record.
        gameVariable->namaToko = "TOKO " + typed;
        TampilkanNama();
        inputFieldNamaToko->setText("");
        if (pemberitahuanSistem) pemberitahuanSistem->SendNotif("nama toko berhasil diubah !");
        if (audioManager) audioManager->PlayFx("menang");
    } else if (pemberitahuanSistem) {
        pemberitahuanSistem->SendNotif("uang kamu kurang !");
    }
}

void NamaToko::TampilkanNama() {
    if (!gameVariable) return;
    if (namaToko) namaToko->text = gameVariable->namaToko;
    for (std::size_t i = 0; i < labelNamaToko.size(); ++i)
        if (eng::Text* t = labelNamaToko[i]) t->text = gameVariable->namaToko;
}

void NamaToko::describe(eng::Fields& f) {
    f.value("namaToko", namaToko);
    f.value("inputFieldNamaToko", inputFieldNamaToko);
    f.value("buttonGunakan", buttonGunakan);
    f.wired("gameVariable", gameVariable);
    f.wired("uang", uang);
    f.wired("pemberitahuanSistem", pemberitahuanSistem);
    f.wired("audioManager", audioManager);
    f.value("labelNamaToko", labelNamaToko);
    f.op("ValidateInput", this, &NamaToko::ValidateInput);
    f.op("RemoveNonLetters", &NamaToko::RemoveNonLetters);
    f.op("TryGantiNamaToko", this, &NamaToko::TryGantiNamaToko);
    f.op("TampilkanNama", this, &NamaToko::TampilkanNama);
}

}  // namespace lapak
