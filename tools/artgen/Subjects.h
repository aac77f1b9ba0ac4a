#pragma once
#include "Draw.h"

// Subjects are drawn in a local box of 200 x 200 units centred on the origin; ground-standing
// subjects touch y = +100. Place() maps that box into the picture.
namespace artgen {

// Maps the local box to a `size`-pixel square centred on (cx, cy); flip mirrors it horizontally.
// The pen is re-scaled so outlines stay a comfortable width in picture pixels.
void Place(const Pen& p, double cx, double cy, double size, bool flip,
           const std::function<void(const Pen&)>& draw, double angle = 0);

// Strokes the current path as a thick outlined tube (trunks, tails, necks); consumes the path.
void Tube(const Pen& p, double w, const Color& c);

enum class Species {
  kCow,
  kPig,
  kSheep,
  kCat,
  kDog,
  kBunny,
  kBear,
  kFox,
  kLion,
  kPanda,
  kTiger,
  kMouse,
  kPolarBear,
  kHedgehog,
  kMonkey
};
// A sitting big-headed animal; `variant` picks a coat colour where the species has several.
void DrawChibi(const Pen& p, Species s, int variant);

void DrawChicken(const Pen& p, bool chick);
void DrawElephant(const Pen& p);
void DrawGiraffe(const Pen& p);
void DrawFish(const Pen& p, int variant);
void DrawTurtle(const Pen& p, bool swimming);
void DrawOctopus(const Pen& p, const Color& c);
void DrawWhale(const Pen& p);
void DrawCrab(const Pen& p);
void DrawOwl(const Pen& p, const Color& c);
void DrawBird(const Pen& p, const Color& c, bool singing);
void DrawPenguin(const Pen& p, const Color& scarf);
void DrawFrog(const Pen& p);
void DrawDuck(const Pen& p, bool floating);
void DrawLongNeckDino(const Pen& p, const Color& c);
void DrawRexDino(const Pen& p, const Color& c);
void DrawStegoDino(const Pen& p, const Color& c);
void DrawButterfly(const Pen& p, const Color& a, const Color& b);
void DrawBee(const Pen& p);
void DrawLadybug(const Pen& p);
void DrawSnail(const Pen& p, const Color& shell);
void DrawStarfish(const Pen& p, const Color& c);
void DrawShell(const Pen& p, const Color& c);

void DrawCar(const Pen& p, const Color& body);
void DrawBus(const Pen& p, const Color& body);
void DrawFireTruck(const Pen& p);
void DrawIceCreamVan(const Pen& p);
void DrawTractor(const Pen& p, const Color& body);
void DrawLocomotive(const Pen& p, const Color& body, const Color& trim);
// A train wagon; cargo 0 = passengers' windows, 1 = logs, 2 = balls, 3 = boxes.
void DrawWagon(const Pen& p, const Color& body, int cargo);
void DrawRocket(const Pen& p, const Color& body, const Color& fins);
void DrawUfo(const Pen& p, const Color& body);
void DrawAstronaut(const Pen& p, const Color& suitTrim);
void DrawBalloon(const Pen& p, const Color& a, const Color& b);
void DrawPlane(const Pen& p, const Color& body);
void DrawKite(const Pen& p, const Color& a, const Color& b);
void DrawSailboat(const Pen& p, const Color& hull, const Color& sail);

void DrawCake(const Pen& p, const Color& icing, const Color& sponge, int tiers);
void DrawCupcake(const Pen& p, const Color& frosting, const Color& wrapper);
void DrawIceCream(const Pen& p, const Color& a, const Color& b, const Color& c);
void DrawFruitBowl(const Pen& p, const Color& bowl);
// House styles: 0 cottage, 1 tall town house, 2 mushroom house.
void DrawHouse(const Pen& p, int style, const Color& wall, const Color& roof);
void DrawBarn(const Pen& p, const Color& wall);
// Robot styles: 0 boxy on wheels, 1 round on legs, 2 tall with big screen.
void DrawRobot(const Pen& p, int style, const Color& body, const Color& accent);
void DrawSnowman(const Pen& p, const Color& scarf);
void DrawSandcastle(const Pen& p, const Color& flag);
void DrawMushroom(const Pen& p, const Color& cap);
// Big garden flowers: 0 daisy, 1 tulip, 2 sunflower.
void DrawBigFlower(const Pen& p, int kind, const Color& c);
void DrawGift(const Pen& p, const Color& box, const Color& ribbon);
void DrawPartyBalloon(const Pen& p, const Color& c);
void DrawYarn(const Pen& p, const Color& c);
void DrawBeachBall(const Pen& p);
void DrawUmbrella(const Pen& p, const Color& a, const Color& b);
void DrawHayBale(const Pen& p);
void DrawEgg(const Pen& p, const Color& c);
void DrawVolcano(const Pen& p);
void DrawPlanet(const Pen& p, const Color& c, bool ring);

}  // namespace artgen
