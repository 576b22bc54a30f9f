// A rate shown in cents gives back the rate it was filled with, every decimal, until something else is typed.
#include <gtest/gtest.h>
#include "common/Rate.h"
#include "common/cImporte.h"

TEST(Rate, AFieldGivesBackItsRateWhileItShowsIt)
{
    struct
    {
        double shown;
        const char* text;
        double rate;
    } cases[] = {
        {6.1234, "6.12", 6.1234},      // as it was filled
        {0.123456, "0.12", 0.123456},  // a branch's rate of six decimals
        {15.9999, "16.00", 15.9999},   // shown rounded up
        {1234.5678, "1,234.57", 1234.5678},
        {6.1234, "6.13", 6.13},        // typed over: read as an amount
        {6.1234, "6.12 ", 6.12},       // a blank typed is a change
        {6.1234, "6.1299", 6.13},
        {6.1234, "", 0},
        {6.1234, "abc", 0},
        {0, "0.00", 0},
        {16, "16", 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RateFromField(c.text, c.shown), c.rate) << c.shown << " showing \"" << c.text << "\"";
    // Whatever a rate is, the text it shows gives it back.
    for (double rate : {0.0, 0.005, 0.015, 2.675, 36.1234, 99999.9999, 0.1234567})
        EXPECT_EQ(RateFromField(AmountToText(RoundAmount(rate)), rate), rate) << rate;
}
