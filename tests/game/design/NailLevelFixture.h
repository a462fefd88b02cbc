#pragma once
// The built "GamePlay" scene without a screen, at the nail level of a chosen finger, with helpers
// to press buttons, stroke across the focused nail and read its layers.
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/design/Gems.h"
#include "game/design/HandItemSelector.h"
#include "game/design/MenuItemSelector.h"
#include "game/design/NailLayers.h"
#include "game/design/PaintManager.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/game/core/GameFixture.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace game::testing {

// The nail level of `finger` as after a tap on its nail: the finger in place, the colour tab open.
inline void OpenNailLevel(HandItemSelector& scene, MenuItemSelector& menu, int finger) {
    Constant::SELECTEDFINGERID = finger;
    scene.hand->SetActive(false);
    scene.handPanel->SetActive(false);
    scene.NextButtonClick();
    scene.finger->transform()->SetLocalPosition({0, HandItemSelector::FINGER_Y, 0});
    scene.paintPanel->SetActive(true);
    menu.ActiveSpecificItem(0);
}

class NailLevelTest : public GameTest {
protected:
    static constexpr int FOCUSED = 2, FINGERS = NailLayers::FINGER_COUNT;
    using Pixels = std::set<std::pair<int, int>>;

    void Build() {
        GameData record;
        record.barbieCharacterPack = true;
        DataHelper::Save(record);
        scenes::BuildGamePlay();
        Step(2);
        scene = HandItemSelector::instance.get();
        menu = MenuItemSelector::instance.get();
        ASSERT_TRUE(scene && menu);
    }
    // The nail level of `finger`, as after a tap on its nail, with the finger in place.
    void Focus(int finger = FOCUSED) {
        OpenNailLevel(*scene, *menu, finger);
        Step();
    }
    PaintManager* Layer(int finger, int child) const {
        return NailLayers::LayerAt(menu->nailDrawingHolder[static_cast<size_t>(finger)].get(), child);
    }
    static Pixels Painted(const PaintManager& layer) {
        Pixels out;
        const int w = layer.m_Texture->width();
        for (size_t i = 0; i < layer.m_Colors.size(); ++i)
            if (layer.m_Colors[i].a != 0) out.insert({int(i) % w, int(i) / w});
        return out;
    }
    // Pixels with some paint in what `layer` shows now (its picture once merged work was put on it).
    static Pixels Shown(const PaintManager& layer) {
        Pixels out;
        const engine::Texture2D& texture = *layer.GetComponent<engine::SpriteRenderer>()->sprite->texture;
        const auto pixels = texture.GetPixels32();
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i].a != 0) out.insert({int(i) % texture.width(), int(i) / texture.width()});
        return out;
    }
    // A stroke on the focused nail from (u0, v0) to (u1, v1), fractions of its painted layer.
    void Stroke(engine::Vector2 from, engine::Vector2 to) {
        Step();  // a layer chosen this frame starts (and gets its collider) in the next
        PaintManager* top = Layer(FOCUSED, 1);
        ASSERT_TRUE(top && top->GetComponent<engine::BoxCollider2D>());
        const engine::Bounds b = top->GetComponent<engine::BoxCollider2D>()->bounds();
        auto at = [&](engine::Vector2 uv) {
            return ScreenOf({b.min.x + uv.x * b.size().x, b.min.y + uv.y * b.size().y, 0});
        };
        engine::Input::Push({engine::InputEvent::Kind::PointerDown, 0, at(from)});
        Step();
        for (int i = 1; i <= 4; ++i) {
            engine::Input::Push({engine::InputEvent::Kind::PointerMove, 0, at(from + (to - from) * (float(i) / 4))});
            Step();
        }
        engine::Input::Push({engine::InputEvent::Kind::PointerUp, 0, at(to)});
        Step();
    }
    std::vector<Gems*> Items(int finger) const {
        std::vector<Gems*> out;
        engine::Transform* holder = menu->stickerAndGemsHolder[static_cast<size_t>(finger)]->transform();
        for (int i = 0; i < holder->childCount(); ++i)
            if (auto* item = holder->GetChild(i)->gameObject()->GetComponent<Gems>()) out.push_back(item);
        return out;
    }

    HandItemSelector* scene = nullptr;
    MenuItemSelector* menu = nullptr;
};

}  // namespace game::testing
