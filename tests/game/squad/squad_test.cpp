/*
 * Takes a landed squad through orders, fights, pickups, deaths, revivals and joining allies. Tests
 * act by dispatching the game's own events, let game time run with Pass, and then read the
 * troopers by their index in the assigned list. The last one landed is captain, so in a squad of
 * two member 1 leads and member 0 is the mate who acts by himself. Events are watched before the
 * step that should raise them, and delays are pinned by looking just before and just after they
 * end.
 */
#include "engine/nav/nav.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/screen/panel.h"
#include "game/model/items/collect_data.h"
#include "game/model/items/item_model.h"
#include "game/model/session/game_model.h"
#include "game/model/team/trooper_model.h"
#include "game/services/connection/net_connection_service.h"
#include "game/squad/trooper/npc_trooper.h"
#include "game/squad/units/markers.h"
#include "game/squad/weapons/explosives.h"
#include "game/squad/weapons/fire_behaviour.h"
#include "tests/game/squad/arena_test.h"

namespace game {
namespace {

class SquadTest : public ArenaTest {
 protected:
  static bool IsMarked(int member) { return Member(member)->object->GetInChildren<CaptainIconView>()->IsShown(); }
  // A share of full health from 0 to 1, not points: 1 is unhurt and 0 is dead.
  static float Health(int member) { return Member(member)->Vo->NormalizedHealth; }
  static void Wound(int member) { Member(member)->damageTaker->Damage(100, true, false); }
  static Vec3 Place(int member) { return Member(member)->object->Position(); }
  /// A joining trooper 3 m from the first member, once he has joined.
  Ref<NpcTrooper> JoinedAlly() {
    const Ref<Object> ally = Template::Load("JoiningTrooper").InstantiateUnder(FindObject("Allies"));
    ally->SetPosition(Place(0) + Vec3(-3, 0, 0));
    Pass(1);
    return ally->Get<NpcTrooper>();
  }

  static int Requests(const std::vector<Event>& opened, std::string_view panel) {
    // Each event is projected to the name of the panel it asks for, so requests for other panels
    // do not count.
    return static_cast<int>(std::ranges::count(
        opened, panel, [](const Event& event) { return event.As<std::shared_ptr<IPanelVo>>()->Name; }));
  }
};

TEST_F(SquadTest, LandsOnceOnARingWithTheLastAsCaptain) {
  const auto& created = Watch(TrooperEvent::TeamCreated);
  LandSquad(3);
  // LandSquad has sent CreateTeam already. This second one must neither land three more troopers
  // nor announce the team again.
  Dispatch(TrooperEvent::CreateTeam);

  EXPECT_EQ(created.size(), 1);
  EXPECT_EQ(FindComponents<Trooper>().size(), 3);
  EXPECT_EQ(Get<IGameModel>().TeamCount, 3);
  EXPECT_EQ(Captain(), Member(2));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(IsMarked(i), i == 2);
    // Places on a ring of 2 m are 3.46 m apart for three troopers. A tolerance of 1.6 m forgives
    // some drift, yet a trooper in his neighbour's place would fail.
    EXPECT_THAT(Place(i), IsNear(RingDirection(i, 3) * 2.f, 1.6f));
  }
  // 360 / 7 is 51.43, but the step is the whole number 51. The seventh place is therefore at 306
  // degrees, which is 54 from forward.
  EXPECT_NEAR(Angle(RingDirection(6, 7), kForward), 360 - 6 * 51, 0.01);
}

TEST_F(SquadTest, AnEmptySquadGoesBackToTheLobby) {
  LandSquad(0);
  EXPECT_TRUE(FindScene("lobby"));
  EXPECT_FALSE(FindScene("Arena"));
}

TEST_F(SquadTest, AWeaponIsScaledByTheTroopersAbility) {
  LandSquad(1);
  // A copy of the catalogue's item, so the numbers set below do not change the one held by the
  // model.
  const auto rifle = std::make_shared<ItemVo>(*Get<IItemModel>().GetByKey("m16"));
  rifle->Range = 3, rifle->Damage = 10, rifle->Accuracy = 8;
  Member(0)->SetAbility({.Attack = 1.5f, .MetaRange = 2, .Armor = 100, .Speed = 8, .Accuracy = 0.5f});
  Member(0)->SetWeapon({.Item = rifle});

  const FireBehaviour& gun = *Member(0)->fireBehaviour;
  // Range is 3 x 2 = 6 and damage 10 x 1.5 = 15. Accuracy is not a plain product: 8 x 0.5 would be
  // 4, and 6 is expected.
  EXPECT_THAT((std::array{gun.AttackRange, gun.Damage, gun.Accuracy, gun.FireSpeed}),
              testing::Pointwise(testing::FloatEq(), {6.f, 15.f, 6.f, 0.15f}));
}

TEST_F(SquadTest, FollowersTakeTheirSlotsAroundTheCaptain) {
  LandSquad(4);
  Kill(Member(1));
  const Vec3 fell = Place(1), goal{-20, 0, 20};
  Dispatch(TrooperEvent::Move, goal);
  Pass(7);
  EXPECT_THAT(Place(3), IsNear(goal, 0.5f));
  // Two followers are left, and they stand opposite each other, 3.75 m before and behind the
  // captain. If the dead member still held a slot, the ring would be split in three and neither
  // would stand here.
  EXPECT_THAT(Place(0), IsNear(goal + kForward * 3.75f, 2.f));
  EXPECT_THAT(Place(2), IsNear(goal - kForward * 3.75f, 2.f));
  EXPECT_EQ(Place(1), fell);
}

TEST_F(SquadTest, OnlyTheCaptainObeysAndTheLastAliveTakesOver) {
  LandSquad(3);
  const auto enemy = Dummy({0, 0, 30});
  // Member 2 was captain, so the lead passes to member 1, the last in the list who is alive, and
  // not to member 0.
  Kill(Member(2));
  Dispatch(TrooperEvent::Fire, enemy->object);
  Dispatch(TrooperEvent::ThrowGrenade, Vec3(-40, 0, 0));
  Dispatch(TrooperEvent::ThrowGrenade);

  EXPECT_EQ(Get<IGameModel>().TeamCount, 2);
  // The pool holds six, so five parked means that one grenade is out, although two throws were
  // ordered, one of them without a target, and two troopers are alive.
  EXPECT_EQ(Grenade::ParkedCount(), 5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Member(i)->fireBehaviour->State == FireBehaviourState::Firing, i == 1);
    EXPECT_EQ(IsMarked(i), i == 1);
  }
}

TEST_F(SquadTest, AMateKeepsHisDistanceAndFightsWhileTheCaptainWaitsForOrders) {
  LandSquad(2);
  const Vec3 captain = Place(1);
  const auto nearer = Dummy(Place(0) + Vec3(-8, 0, 0));
  // At 6 m the civilian is closer to the mate than the enemy at 8 m, so his tag and not his
  // distance has to spare him.
  const auto friendly = Dummy(Place(0) + Vec3(0, 0, 6), "Civil");
  Pass(3);
  // The enemy started 8 m away, so the mate has to back off to get here; he does not merely stop
  // approaching.
  EXPECT_THAT(Distance(Place(0), nearer->object->Position()), testing::AllOf(testing::Ge(13), testing::Le(16.5)));
  EXPECT_LT(nearer->Health(), 1000);
  EXPECT_THAT(Place(1), IsNear(captain, 1.f));

  nearer->object->tag = "Trooper";
  // A burst under way and bullets in the air may still hurt after the tag has changed. They get 3
  // s to run out before the health is noted.
  Pass(3);
  const float caught = nearer->Health();
  Pass(3);
  EXPECT_EQ(Member(0)->fireBehaviour->State, FireBehaviourState::Normal) << "an enemy who has given up";
  EXPECT_EQ(nearer->Health(), caught);
  EXPECT_EQ(friendly->Health(), 1000);
}

// A sensor that is off hears nobody leave, so a mate who was captain meanwhile forgets whom he saw: an enemy who
// went away then is not chased across the map.
TEST_F(SquadTest, AMateWhoWasCaptainForAWhileForgetsWhoLeftMeanwhile) {
  LandSquad(2);
  const auto enemy = Dummy(Place(0) + Vec3(-8, 0, 0));
  Pass(1);
  Get<ITeamModel>().SetCaptain(Member(0)->object);
  // The model changes first and Update follows, so whoever reacts to the event finds the new
  // captain in the model. The same order is kept when the lead goes back.
  Dispatch(TrooperEvent::Update, Member(0)->object);
  Frames(2);
  enemy->object->SetPosition(Place(0) + Vec3(-80, 0, 0));
  Pass(1);
  Get<ITeamModel>().SetCaptain(Member(1)->object);
  Dispatch(TrooperEvent::Update, Member(1)->object);
  const Vec3 before = Place(0);
  // Counted only now that member 0 is a mate again, so his chases from before do not matter and a
  // single new line would fail the test.
  const int chases = TimesLogged("go to target");
  Pass(3);
  EXPECT_EQ(TimesLogged("go to target"), chases);
  EXPECT_THAT(Place(0), IsNear(before, 1.f));
}

TEST_F(SquadTest, AHealthPackHealsTheLiving) {
  LandSquad(3);
  const auto& healed = Watch(TrooperEvent::Healed);
  Wound(0);
  Kill(Member(1));
  // A pickup of another type comes first and must leave the wound as it is; otherwise the next
  // check could not tell which pickup healed.
  Dispatch(GamePlayEvent::ItemCollected, CollectData{CollectibleType::Bullet, {}});
  EXPECT_LT(Health(0), 1);
  Dispatch(GamePlayEvent::ItemCollected, CollectData{CollectibleType::Health, {}});
  EXPECT_EQ(Health(0), 1);
  EXPECT_EQ(Health(1), 0);
  // One event for each of the two living: member 2 is unhurt and still counts, while member 1 is
  // dead and does not.
  EXPECT_EQ(healed.size(), 2);
  EXPECT_TRUE(Member(0)->PowerupGreen->IsActive());
  Pass(3.1);
  EXPECT_FALSE(Member(0)->PowerupGreen->IsActive());
}

TEST_F(SquadTest, SkillsAndCoverLastTheirTime) {
  LandSquad(1);
  const auto agent = Member(0)->object->Get<NavAgent>();
  const float pace = agent->Speed;
  Dispatch(TrooperEvent::SpeedUp, 2.f);
  Dispatch(TrooperEvent::Invincible, 3.f);
  // SpeedUp was given 2 s and Invincible 3 s. The looks at 1.9 s and 2.9 s lie on either side of
  // the first end, and the wound at 2.9 s falls just inside the second.
  Pass(1.9);
  EXPECT_EQ(agent->Speed, 20);
  Pass(1);
  EXPECT_EQ(agent->Speed, pace);
  Wound(0);
  // Now 3.1 s have gone by and invincibility is over, so what protects him below can only be the
  // cover.
  Pass(0.2);

  const Vec3 cover = Place(0);
  Dispatch(TrooperEvent::LayDown);
  Dispatch(TrooperEvent::Move, Vec3(0, 0, 30));
  Pass(1.4);
  Wound(0);
  // One look answers for two wounds: the one at 2.9 s of invincibility and the one 1.4 s after he
  // lay down. The wound at 1.6 s counts, so cover ends between these two.
  EXPECT_EQ(Health(0), 1);
  EXPECT_THAT(Place(0), IsNear(cover, 0.1f));
  Pass(0.2);
  Wound(0);
  EXPECT_LT(Health(0), 1);
}

// A second lie-down while lying is not taken: it would stop, as it ended, the walk that the player has ordered since.
TEST_F(SquadTest, ATrooperLiesDownOnlyFromHisFeet) {
  LandSquad(1);
  const auto agent = Member(0)->object->Get<NavAgent>();
  Dispatch(TrooperEvent::LayDown);
  Pass(1);
  Dispatch(TrooperEvent::LayDown);
  Pass(0.7);
  Dispatch(TrooperEvent::Move, Place(0) + Vec3(0, 0, 30));
  // Lying down takes about 1.5 s. A second one begun at 1 s would end near 2.5 s, in the middle of
  // this walk; the look comes at 2.9 s, when the harm would show.
  Pass(1.2);
  EXPECT_GT(Length(agent->Velocity()), 1) << "still on his way";
}

TEST_F(SquadTest, TheSquadGreetsTheEndOnce) {
  LandSquad(1);
  const auto agent = Member(0)->object->Get<NavAgent>();
  Dispatch(GamePlayEvent::ReachedToExtractionPoint);
  Pass(0.5);
  // He is set walking after the first greeting, so that a second greeting would have something to
  // stop.
  Dispatch(TrooperEvent::Move, Place(0) + Vec3(0, 0, 30));
  Pass(0.5);
  Dispatch(GamePlayEvent::LevelCompleted);
  Pass(0.3);
  EXPECT_GT(Length(agent->Velocity()), 1) << "the second word of the end does not stop him to salute again";
}

// An enemy beyond 15 m is looked at every 2 s, not at the usual pace.
TEST_F(SquadTest, AMateThinksSlowlyOfAFarEnemy) {
  LandSquad(2);
  const auto far = Dummy(Place(0) + Vec3(-16.5f, 0, 0));
  const int before = TimesLogged("go to target");
  // The condition is never true: it serves as a step run again and again for 4.1 s. It puts the
  // enemy back to 16.5 m from the mate, who would otherwise walk to within 15 m and think at his
  // usual pace. One look each 2 s makes one to three in that time.
  PassUntil(
      [&] {
        const Vec3 away = Normalized(WithY(far->object->Position() - Place(0), 0));
        far->object->SetPosition(Place(0) + away * 16.5f);
        return false;
      },
      4.1);
  EXPECT_THAT(TimesLogged("go to target") - before, testing::AllOf(testing::Ge(1), testing::Le(3)));
}

// The suit is the body's alone.
TEST_F(SquadTest, TheHeadKeepsItsOwnMaterialWhenTheSuitChanges) {
  LandSquad(1);
  const Ref<Trooper> trooper = Member(0);
  const std::string head = trooper->HeadModel->material.Name();
  for (const SuitStyle style : {SuitStyle::SnowCombat, SuitStyle::DesertStealth}) {
    const auto suit = Get<ITrooperModel>().GetSuitData(style);
    trooper->SetSuit(*suit);
    EXPECT_EQ(trooper->BodyModel->material.Name(), suit->Material);
    EXPECT_EQ(trooper->HeadModel->material.Name(), head);
  }
}

TEST_F(SquadTest, AWipeOutOffersOneReviveUnlessSomebodyIsBackInTime) {
  LandSquad(2);
  const auto& opened = Watch(ScreenEvent::OpenPanel);
  Kill(Member(0));
  Kill(Member(1));
  Pass(1);
  Member(0)->Vo->Revive();
  // Nearly 6 s have passed since the wipe-out, far more than the 2 s after which the offer comes
  // below, so the revival has called it off. The five seconds of safety have 0.1 s left.
  Pass(4.9);
  Wound(0);
  EXPECT_EQ(Health(0), 1) << "safe for five seconds";
  EXPECT_EQ(Requests(opened, "CountDownScreen"), 0);

  Dispatch(GamePlayEvent::Failed);
  Dispatch(GamePlayEvent::CancelFail);
  // This brings him to 5.1 s after his revival, past his safety, so that the next kill takes
  // effect. Member 1 is still dead, which makes it a wipe-out again.
  Pass(0.2);
  Kill(Member(0));
  EXPECT_EQ(Get<IGameModel>().GetFailType(), FailType::TrooperDead);
  // Looks at 1.9 s and then up to 2.1 s place the offer about 2 s after the last death.
  Pass(1.9);
  EXPECT_EQ(Requests(opened, "CountDownScreen"), 0);
  EXPECT_TRUE(PassUntil([&] { return Requests(opened, "CountDownScreen") == 1; }, 0.2));
}

TEST_F(SquadTest, AWipeOutAddsNothingToALevelAlreadyLost) {
  LandSquad(1);
  const auto& opened = Watch(ScreenEvent::OpenPanel);
  Kill(Member(0));
  Pass(1.5);
  // The level is lost 1.5 s after the death, before the offer is due. By 2.5 s it would have been
  // made.
  Dispatch(GamePlayEvent::Failed);
  Pass(1);
  EXPECT_EQ(Requests(opened, "CountDownScreen"), 0);
}

TEST_F(SquadTest, AWipeOutOfflineFailsTheLevel) {
  LandSquad(1);
  Drive("net off");
  Get<INetConnectionService>().Check();
  ASSERT_TRUE(PassUntil([] { return Get<INetConnectionService>().Status() == NetConnectionStatus::NotReachable; }));
  Pass(1);
  // The scale is set to 1 before the kill so that the 2.2 s below run at normal pace. The events
  // are watched only after the net has gone, which keeps requests raised by the loss itself out of
  // the count.
  Dispatch(GamePlayEvent::SetTimescale, 1);
  const auto& opened = Watch(ScreenEvent::OpenPanel);
  const auto& failed = Watch(GamePlayEvent::Failed);
  Kill(Member(0));
  Pass(2.2);
  EXPECT_EQ(failed.size(), 1);
  EXPECT_EQ(Requests(opened, "CountDownScreen"), 0);
}

TEST_F(SquadTest, AnAllyIsADecoyUntilHeJoinsAndThenFollows) {
  LandSquad(1);
  const Ref<Object> object = Template::Load("JoiningTrooper").InstantiateUnder(FindObject("Allies"));
  const auto ally = object->Get<NpcTrooper>();
  object->SetPosition({-10, 0, 0});
  const float decoyHealth = ally->damageTaker->Health();
  EXPECT_EQ(ally->fireBehaviour->Damage, 0);
  // This order goes out before he has joined, so he stays where he is; the same order after he has
  // joined moves him.
  Dispatch(TrooperEvent::Move, Vec3(0, 0, 20));
  Pass(1);
  EXPECT_THAT(object->Position(), IsNear(Vec3(-10, 0, 0), 0.2f));

  // As a decoy he has a thousand times the health he has as a squad member, and a gun that does no
  // damage.
  EXPECT_FLOAT_EQ(ally->damageTaker->Health() * 1000, decoyHealth);
  EXPECT_GT(ally->fireBehaviour->Damage, 0);
  Dispatch(TrooperEvent::Move, Vec3(0, 0, 20));
  Pass(8);
  // The captain goes to z = 20 and the only follower takes the slot 3.75 m ahead of him, hence
  // 23.75.
  EXPECT_THAT(object->Position(), IsNear(Vec3(0, 0, 23.75f), 2.5f));

  const auto& failed = Watch(GamePlayEvent::Failed);
  Kill(Member(0));
  ally->damageTaker->Damage(1e6f, true, false);
  // No time passes between the two deaths and this look, so the failure comes at once, without the
  // 2 s wait of a wipe-out, and it comes once although two have died.
  EXPECT_EQ(failed.size(), 1);
}

// Joined once, a trooper stays joined: a second call makes him neither whole again nor any more obedient.
TEST_F(SquadTest, AnAllyJoinsOnlyOnce) {
  LandSquad(1);
  const auto ally = JoinedAlly();
  const Ref<Object> object = ally->object;
  // Half his health is gone, so a second joining that made him whole would show.
  ally->damageTaker->Damage(ally->damageTaker->InitialHealth() / 2, true, false);
  const float wounded = ally->damageTaker->Health();
  object->Get<NpcTrooperMediator>()->Join();
  EXPECT_EQ(ally->damageTaker->Health(), wounded);
}

// A joined trooper who dies while he takes up his post beside the captain is not turned round where he lies.
TEST_F(SquadTest, AnAllyWhoDiesOnHisWayToHisPostIsNotTurnedRound) {
  LandSquad(1);
  const auto ally = JoinedAlly();
  const Ref<Object> object = ally->object;
  // The captain is sent to where he already stands, which leaves him in place but sends the ally
  // to his slot.
  Dispatch(TrooperEvent::Move, Place(0));
  Pass(2.1);
  ally->damageTaker->Damage(1e6f, true, false);
  // Taken right after the death with no frame between, so a turn that was still going on would
  // show in the next 2 s.
  const Quat lying = object->Rotation();
  Pass(2);
  EXPECT_EQ(object->Rotation(), lying);
}

}  // namespace
}  // namespace game
