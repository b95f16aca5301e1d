#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "host/platform/event_log.h"

// What a run's events add up to, for the summary line and the autoplay: the game's own
// record of play, read the same way a test reads the events file.
class PlayTally {
  public:
    void Add(std::string_view event, std::span<const host::EventField> fields);

    int64_t cuts = 0;
    int64_t coinsPaid = 0;
    double moneyPaid = 0;   // the sum of the coins' amounts
    double pricesPaid = 0;  // the sum of the upgrades' prices
    double money = 0;       // after the last coin paid or upgrade bought
    int64_t feverModes = 0;
    int64_t upgradesBought = 0;
    int64_t saves = 0;
    std::map<std::string, int64_t, std::less<>> levels;  // upgrade -> level after its last purchase
    std::string mode;            // the mode entered last ("normal", "fever"), empty before any
    std::string popup;           // the popup shown, empty while none is
    int64_t cuttableSerial = 0;  // grows with every throwable that became cuttable
};

// "cuts 12, coins paid 12 (36), money 6, fever modes 1, upgrades bought 3 (throwers 2, ...)".
std::string FormatTally(const PlayTally& tally);
