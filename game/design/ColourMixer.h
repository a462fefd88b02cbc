#pragma once
// Mixed colours: the mixing bowl of the colour tab blends two or three palette colours into a new
// one, which joins the palette after the built-in colours (their numbers never change) and is kept
// in the preferences, up to 12; a 13th takes the place of the oldest.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <span>
#include <vector>

namespace game {

// Blends colours as paints mix (in red, yellow and blue: blue and yellow make green, all three a
// muddy grey), a coloured mix as bright as the colours are on average; opaque.
engine::Color32 BlendColours(std::span<const engine::Color32> colours);

struct MixedColours {
    static constexpr int LIMIT = 12;
    static constexpr const char* PREFERENCE = "mixedColours";
    // The kept mixed colours, oldest first: "RRGGBB" entries joined by commas. Entries that cannot
    // be read are left out with a logged error; of more than LIMIT the newest are kept.
    static std::vector<engine::Color32> Load();
    static void Save(const std::vector<engine::Color32>& colours);
    // Puts `added` in `colours` and returns its place: a colour already there stays where it is;
    // with LIMIT colours the oldest (the first) goes and the new one comes last.
    static int Add(std::vector<engine::Color32>& colours, engine::Color32 added);
    static std::vector<engine::Color32> Parse(std::string_view text);
};

// The mixing bowl: open, each colour swatch tapped goes into the bowl (up to three) instead of
// onto the nail; a tap on a colour in the bowl takes it out; the mix button makes the new colour.
class ColourMixer : public engine::Behaviour {
public:
    ColourMixer() = default;
    ColourMixer(const ColourMixer& other) = default;
    ENGINE_CLONEABLE(ColourMixer)

    static constexpr int MAX_PICKS = 3;
    std::vector<engine::Ref<engine::Image>> slots;  // the bowl's places, MAX_PICKS of them
    engine::Ref<engine::Image> preview;             // the blend of what is in the bowl
    engine::Ref<engine::GameObject> mixButton;      // shown once two colours are in
    std::vector<engine::Color32> picked;

    bool isOpen() const { return gameObject()->activeInHierarchy(); }
    void Open();
    void Close();
    // The bowl button: opens the bowl, or closes it when open.
    void Toggle();
    void Pick(engine::Color32 colour);
    void TakeOut(int slot);
    // Blends what is in the bowl into a new palette colour, chosen at once, and closes the bowl.
    void Mix();

private:
    void Show();
};

}  // namespace game
