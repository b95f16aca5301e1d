/*
 * Folds a run's event stream into running totals and the latest known state (money, mode, popup,
 * levels). Add picks the branch by the event's name and reads fields by key through the helpers,
 * which answer zero or empty text for a field that is absent or of another type. Events with other
 * names change nothing. FormatTally only reads the totals.
 */
#include "app/play_tally.h"

#include <charconv>
#include <cstdio>

namespace {

// The first field with the key wins. The pointer leads into the caller's span and lasts no longer
// than that.
const host::EventField* Find(std::span<const host::EventField> fields, std::string_view key) {
    for (const host::EventField& field : fields) {
        if (field.key == key) return &field;
    }
    return nullptr;
}

double Number(std::span<const host::EventField> fields, std::string_view key) {
    const host::EventField* field = Find(fields, key);
    if (!field) return 0;
    if (const auto* i = std::get_if<int64_t>(&field->value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&field->value)) return *d;
    if (const auto* f = std::get_if<float>(&field->value)) return *f;
    return 0;
}

// The view still belongs to the event; Add copies it into a std::string wherever it is kept.
std::string_view Text(std::span<const host::EventField> fields, std::string_view key) {
    const host::EventField* field = Find(fields, key);
    const auto* text = field ? std::get_if<std::string_view>(&field->value) : nullptr;
    return text ? *text : std::string_view();
}

std::string Shortest(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

void PlayTally::Add(std::string_view event, std::span<const host::EventField> fields) {
    if (event == "cut") {
        ++cuts;
    } else if (event == "coin_paid") {
        ++coinsPaid;
        moneyPaid += Number(fields, "amount");
        money = Number(fields, "money");
    } else if (event == "upgrade") {
        ++upgradesBought;
        pricesPaid += Number(fields, "price");
        // An upgrade event without a balance keeps the last known one, where Number would have set
        // it to 0.
        if (Find(fields, "money")) money = Number(fields, "money");
        levels[std::string(Text(fields, "upgrade"))] =
            static_cast<int64_t>(Number(fields, "level"));
    } else if (event == "mode_enter") {
        mode = Text(fields, "mode");
        if (mode == "fever") ++feverModes;
    } else if (event == "popup_show") {
        popup = Text(fields, "popup");
        // Empty text means that no popup is shown, so a nameless popup gets a stand-by name.
        if (popup.empty()) popup = "popup";
    } else if (event == "popup_hide") {
        popup.clear();
    } else if (event == "cuttable") {
        ++cuttableSerial;
    } else if (event == "save") {
        ++saves;
    }
}

std::string FormatTally(const PlayTally& tally) {
    std::string out = "cuts " + std::to_string(tally.cuts) + ", coins paid " +
                      std::to_string(tally.coinsPaid) + " (" + Shortest(tally.moneyPaid) +
                      "), fever modes " + std::to_string(tally.feverModes) + ", upgrades bought " +
                      std::to_string(tally.upgradesBought) + ", saves " +
                      std::to_string(tally.saves);
    return out;
}
