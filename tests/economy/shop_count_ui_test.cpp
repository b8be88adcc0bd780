/*
 * Checks a panel that gives its hidden entries to goods stands as they register, and the sprite
 * loading used for icons. In the first test the saved stock is written before LoadProgress, and a
 * frame then runs so that the panel is ready before a stand exists. A stand made after that needs
 * a further frame before its entry can be checked.
 */
#include "support/hud_fixture.h"

namespace fg::testing {
namespace {

// The stock panel with three entries (icon image, count label on the first child) and a
// building registry; shops made by MakeShop register on their next frame.
class StockPanelTest : public HudTest {
 protected:
  StockPanelTest() {
    GameObject* panel = GameObject::Create("ShopCount", canvas->transform());
    for (int i = 0; i < 3; ++i) {
      GameObject* entry = GameObject::Create("shop" + std::to_string(i), panel->transform());
      entry->AddComponent<Image>();
      GameObject::Create("count", entry->transform())->AddComponent<Text>();
    }
    ui = panel->AddComponent<ShopCountUI>();
    GameObject::Create("Level")->AddComponent<BuildingManager>();
  }
  ShopBuilding* MakeShop(buildingType kind) {
    auto* shop = GameObject::Create("shop")->AddComponent<ShopBuilding>();
    shop->bType = kind;
    return shop;
  }
  GameObject* Entry(int i) { return ui->shopList.at(i).get(); }
  Text* Count(int i) {
    return Entry(i)->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
  }
  std::string Icon(int i) {
    // A sprite without a texture is treated like no sprite at all, so comparing the name with an
    // icon path also fails when the picture is missing.
    const auto& sprite = Entry(i)->GetComponent<Image>()->sprite();
    return sprite && sprite->texture ? sprite->name : "";
  }
  ShopCountUI* ui;
};

TEST_F(StockPanelTest, EntriesGoToStandsInTheOrderTheyAppearWithTheirIconAndStock) {
  store->SetInt("coffeeitemCount", 0);
  store->SetInt("baloonitemCount", 3);
  LoadProgress(0);
  StepFrames(1);
  ASSERT_EQ(ui->shopList.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Entry(i)->activeFlag());

  // The balloon stand gets a frame of its own and so takes entry 0. The ticket shop made next
  // takes none, which leaves entry 1 for coffee.
  MakeShop(buildingType::baloon);
  StepFrames(1);
  MakeShop(buildingType::ticket);  // no goods: no entry
  ShopBuilding* coffee = MakeShop(buildingType::coffee);
  StepFrames(1);

  EXPECT_TRUE(Entry(0)->activeFlag());
  EXPECT_TRUE(Entry(1)->activeFlag());
  EXPECT_FALSE(Entry(2)->activeFlag());
  EXPECT_EQ(Icon(0), "Game/ui/ui_qiqiu");
  EXPECT_EQ(Icon(1), "Game/ui/ui_kafei");
  EXPECT_EQ(Count(0)->text(), "3");
  EXPECT_EQ(Count(0)->color(), Color::white());
  EXPECT_EQ(Count(1)->text(), "0");
  EXPECT_EQ(Count(1)->color(), Color::red());

  // A delivery to the coffee stand, then the refresh the shop asks for.
  coffee->saveData()->itemCount = 1;
  // The line above writes to the save record directly and no frame runs in between, so this call
  // is what turns the red 0 into a white 1.
  ui->FlushCount();
  EXPECT_EQ(Count(1)->text(), "1");
  EXPECT_EQ(Count(1)->color(), Color::white());

  // The same kind again gets no second entry.
  MakeShop(buildingType::coffee);
  StepFrames(1);
  EXPECT_FALSE(Entry(2)->activeFlag());
  EXPECT_EQ(ui->buildingIndexDic.size(), 2u);
}

TEST_F(StockPanelTest, AFourthStandFindsNoEntryAndSaysSo) {
  LoadProgress(0);
  StepFrames(1);
  // An active entry counts as taken. With this one switched on, bear and coffee use up entries 0
  // and 1, and the balloon stand goes without although all three register in the same frame.
  Entry(2)->SetActive(true);  // taken by something else
  MakeShop(buildingType::bear);
  MakeShop(buildingType::coffee);
  LogCapture log;
  MakeShop(buildingType::baloon);
  StepFrames(1);
  EXPECT_TRUE(log.Contains("ShopCountUI ActiveUI Active Erro"));
  EXPECT_FALSE(ui->buildingIndexDic.contains(buildingType::baloon));
}

TEST_F(StockPanelTest, AnIconThatCannotBeLoadedLeavesTheImageAsItWas) {
  StepFrames(1);
  Image* image = Entry(0)->GetComponent<Image>();
  // A good icon goes in first, so that the failed load below has a sprite to preserve.
  SpriteHelper::ChangeTextrue(image, "Game/ui/ui_kafei");
  const auto before = image->sprite();
  ASSERT_TRUE(before && before->texture);
  EXPECT_EQ(before->rect, Rect(0, 0, before->texture->width(), before->texture->height()));
  EXPECT_EQ(before->pivot, Vector2(0.5f, 0.5f));
  LogCapture log;
  SpriteHelper::ChangeTextrue(image, "Game/ui/no_such_icon");
  EXPECT_TRUE(log.Contains("ChangeTextrueErro()=Game/ui/no_such_icon"));
  EXPECT_EQ(image->sprite(), before);
}

}  // namespace
}  // namespace fg::testing
