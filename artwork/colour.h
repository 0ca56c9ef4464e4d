// colour.h - colours and inks of the artwork.
#pragma once

namespace artwork {

// A colour with channels from 0 to 1.
struct Colour {
    double r, g, b;
};

// The paints of Soviet aircraft instruments: white marks on a black face, a black crackle
// plate around it, red and yellow warning sectors, the green of luminous paint.
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{0.96, 0.96, 0.93};
inline constexpr Colour kFaceBlack{0.03, 0.03, 0.035};
inline constexpr Colour kPlateBlack{0.09, 0.09, 0.09};
inline constexpr Colour kDarkGrey{0.22, 0.22, 0.22};
inline constexpr Colour kGrey{0.45, 0.45, 0.45};
inline constexpr Colour kSteel{0.66, 0.67, 0.69};
inline constexpr Colour kRed{0.85, 0.12, 0.08};
inline constexpr Colour kYellow{0.95, 0.78, 0.10};
inline constexpr Colour kLuminousGreen{0.45, 1.0, 0.35};

// What a mark is painted with: its daylight colour, and whether it carries luminous paint (then
// it is also drawn, in luminous green, into the picture's luminous copy).
struct Ink {
    Colour colour = kWhite;
    bool luminous = false;
};

// Inks most marks use.
inline constexpr Ink kWhiteInk{kWhite, false};
inline constexpr Ink kLuminousInk{kWhite, true};

}  // namespace artwork
