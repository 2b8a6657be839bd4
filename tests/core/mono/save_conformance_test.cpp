// The save file against the platform serializer the game's files come from: Mono's
// BinaryFormatter, driven by SaveDriver.cs over the mirror classes of SaveRecords.cs. For the same
// saved game our file must be the platform's byte for byte, the platform must read our files
// (also one saved by a played game) and write them back unchanged, and our reader must read the
// platform's file to the same records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "nrbf/reader.hpp"
#include "save/save_codec.h"
#include "tests/core/mono/sample_save.h"
#include "tests/parking/game_steps.h"
#include "tests/support/game_fixture.h"

namespace wrenchly::testing {
namespace {

namespace fs = std::filesystem;
using sample::MakeSave;

// ---- reading a stream's graph ----

struct Stream {
  // Owns the parsed graph. The accessors below return references and pointers into it, so the
  // Stream has to outlive whatever they hand out.
  nrbf::Document document;
  const nrbf::Graph& graph() const { return document.graph; }
  const nrbf::ClassInfo& classOf(const nrbf::ClassNode& object) const { return graph().classes[object.cls]; }
  // Finds the member's index by name in the object's class, then takes the value at that index. A
  // missing name throws with the class and member named, which GoogleTest reports as a failure of
  // the running test.
  const nrbf::Value& member(const nrbf::ClassNode& object, std::string_view name) const {
    const auto index = graph().member_index(object.cls, name);
    if (!index) throw std::runtime_error(classOf(object).name + " has no member " + std::string(name));
    return object.members[*index];
  }
  // The same for a value that refers to an object: it is resolved to its node first, and a value
  // that leads to no object, such as a null, throws.
  const nrbf::Value& member(const nrbf::Value& value, std::string_view name) const {
    const nrbf::ClassNode* object = graph().class_at(value);
    if (!object) throw std::runtime_error("no object where " + std::string(name) + " is looked for");
    return member(*object, name);
  }
  // The elements of a list in use (its _size of them).
  std::vector<nrbf::Value> items(const nrbf::Value& list) const {
    // The array behind a list can be longer than the list. The garage has four slots and a _size
    // of 3, so three values come back and the null slot is dropped.
    const auto& all = std::get<std::vector<nrbf::Value>>(graph().array_at(member(list, "_items"))->items);
    return {all.begin(), all.begin() + std::get<int32_t>(member(list, "_size"))};
  }
  // Every object of a class, with its id.
  std::vector<std::pair<int32_t, const nrbf::ClassNode*>> objectsOf(std::string_view className) const {
    // Walks the nodes of the whole graph, so objects nested deep in others are found too. The id
    // goes along because its sign tells an inline value from an object that can be referred to.
    std::vector<std::pair<int32_t, const nrbf::ClassNode*>> found;
    for (const nrbf::Node& node : graph().nodes)
      if (const auto* object = std::get_if<nrbf::ClassNode>(&node.body); object && classOf(*object).name == className)
        found.emplace_back(node.id, object);
    return found;
  }
};

Stream Read(const std::vector<uint8_t>& bytes) { return Stream{nrbf::read(bytes)}; }

// Together with GameClass this spells the format's class names: ListOf(GameClass("SaveAuc")) gives
// List`1 with [[SaveAuc, game assembly]] behind it.
std::string ListOf(std::string_view element) { return "System.Collections.Generic.List`1[[" + std::string(element) + "]]"; }
std::string GameClass(std::string_view name) { return std::string(name) + ", " + std::string(kGameAssembly); }

// The facts of the format the platform's files show, checked on our file.
TEST(SaveFileLayout, OurFileIsLaidOutAsThePlatformLaysItOut) {
  // Needs no Mono, which is why it stands outside the #ifdef and still checks the layout in a
  // build without the driver.
  const Stream stream = Read(EncodeSaveData(MakeSave()));
  const nrbf::Value& root = stream.graph().root;

  // An ASSERT, because the next line takes element 0.
  ASSERT_EQ(stream.graph().libraries.size(), 1u) << "the game assembly is the only library";
  EXPECT_EQ(stream.graph().libraries[0].name, kGameAssembly);

  std::vector<std::string> lists;
  for (const nrbf::ClassInfo& cls : stream.graph().classes) {
    if (!cls.name.starts_with("System.Collections.Generic.List`1")) continue;
    lists.push_back(cls.name);
    EXPECT_FALSE(cls.library.has_value()) << cls.name << " is a class of the core library";
    EXPECT_EQ(cls.member_names, (std::vector<std::string>{"_items", "_size", "_version"})) << cls.name;
  }
  // Both sides are sorted, so the test demands the same set of list classes, each defined once,
  // but not an order in which they first occur.
  std::sort(lists.begin(), lists.end());
  // The element type names its own assembly: strings come from the core library, while the other
  // seven element types are classes of the game.
  const std::string strings = ListOf("System.String, " + std::string(nrbf::kCoreLibrary));
  std::vector<std::string> expected = {strings};
  for (const char* element : {"OrderSaveData", "CartPartSaveData", "ParkingSaveData", "SaveAuc", "DependsOnPart",
                              "SaveAuc+SaveAucSlot", "SaveAuc+SaveAucBrokenPart"})
    expected.push_back(ListOf(GameClass(element)));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lists, expected);

  // Three appends to a new list: capacity 4, the last slot null, one modification each.
  const nrbf::Value& garage = stream.member(root, "carPartsInGarage");
  // The raw array is needed here instead of items(), which would cut off the unused slot this
  // check is about.
  const nrbf::ArrayNode* slots = stream.graph().array_at(stream.member(garage, "_items"));
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(slots->size(), 4u);
  EXPECT_EQ(std::get<int32_t>(stream.member(garage, "_size")), 3);
  EXPECT_EQ(std::get<int32_t>(stream.member(garage, "_version")), 3);
  EXPECT_EQ(std::get<std::vector<nrbf::Value>>(slots->items)[3], nrbf::Value(nrbf::Null{}));

  for (const char* name : {"Gantry.CarPart+PartType", "Gantry.CarPart+BodyPartType", "Gantry.CarPart+SuspensionPartType",
                           "Gantry.CarPart+EnginePartType", "Gantry.CarPart+Location", "Gantry.CarPart+OpenDirection",
                           "Gantry.CarPart+Node", "OrderType", "ParkingPlace+OrderStatus", "SerializableVector3",
                           "SerializableQuaternion"}) {
    SCOPED_TRACE(name);
    const auto objects = stream.objectsOf(name);
    ASSERT_FALSE(objects.empty());
    const nrbf::ClassInfo& cls = stream.classOf(*objects[0].second);
    // Enums are written as a class with the single Int32 member value__. The two Serializable
    // structs have members of their own, so only the checks on the object ids below apply to them.
    if (!std::string_view(name).starts_with("Serializable")) {
      EXPECT_EQ(cls.member_names, std::vector<std::string>{"value__"});
      ASSERT_EQ(cls.member_types.size(), 1u);
      EXPECT_EQ(cls.member_types[0].primitive, nrbf::PrimitiveType::Int32);
    }
    for (const auto& [id, object] : objects) {
      EXPECT_LT(id, 0) << "written inline, as a value type";
      EXPECT_TRUE(object->value_type);
    }
  }

  // Empty lists of one element type share one empty array.
  std::map<std::string, std::vector<nrbf::Value>> emptyArrays;
  // Collects, for each list class, the _items reference of its empty lists, so that the references
  // can be compared within one element type.
  for (const nrbf::ClassInfo& cls : stream.graph().classes)
    if (cls.name.starts_with("System.Collections.Generic.List`1"))
      for (const auto& [id, list] : stream.objectsOf(cls.name))
        if (std::get<int32_t>(stream.member(*list, "_size")) == 0) emptyArrays[cls.name].push_back(stream.member(*list, "_items"));
  // At least two empty lists are needed for each of these types. With one, the comparison below
  // would hold an array against itself and prove nothing.
  for (const auto& name : {ListOf(GameClass("CartPartSaveData")), ListOf(GameClass("DependsOnPart")), strings})
    EXPECT_GE(emptyArrays[name].size(), 2u) << name;
  for (const auto& [name, arrays] : emptyArrays) {
    SCOPED_TRACE(name);
    for (const nrbf::Value& array : arrays) EXPECT_EQ(array, arrays[0]);
    EXPECT_EQ(stream.graph().array_at(arrays[0])->size(), 0u);
  }

  // The shared prerequisite list is one object, written once.
  const auto parts = stream.items(garage);
  // Compares the references, not the contents: equal values mean that both parts point at one
  // object in the stream.
  EXPECT_EQ(stream.member(parts[0], "dependsOnPart"), stream.member(parts[1], "dependsOnPart"));
  EXPECT_NE(stream.member(parts[0], "dependsOnPart"), stream.member(parts[2], "dependsOnPart"));
  int sharedLists = 0;
  // The shared list is the only one with two entries; the gearbox's has one and the rest are
  // empty. Had the encoder written it once per part, the count would be 2.
  for (const auto& [id, list] : stream.objectsOf(ListOf(GameClass("DependsOnPart"))))
    sharedLists += std::get<int32_t>(stream.member(*list, "_size")) == 2;
  EXPECT_EQ(sharedLists, 1);

  // Members the platform leaves unset are null; a repeated text is one string object.
  for (const auto& [id, need] : stream.objectsOf("DependsOnPart"))
    EXPECT_EQ(stream.member(*need, "carPartName"), nrbf::Value(nrbf::Null{}));
  for (const auto& [id, car] : stream.objectsOf("SaveAuc+SaveAucCar"))
    EXPECT_EQ(stream.member(*car, "_showedName"), nrbf::Value(nrbf::Null{}));
  const auto places = stream.items(stream.member(root, "parking"));
  EXPECT_EQ(stream.member(places[1], "_carForOrder"), nrbf::Value(nrbf::Null{}));
  // The text occurs in both orders, so a writer that repeated strings would leave two such nodes.
  EXPECT_EQ(std::ranges::count_if(stream.graph().nodes,
                                  [](const nrbf::Node& node) {
                                    const auto* text = std::get_if<nrbf::StringNode>(&node.body);
                                    return text && text->value == "Стучит под капотом";
                                  }),
            1);

  // Dates: local when set, the default date (no kind) when not.
  EXPECT_EQ(std::get<nrbf::DateTime>(stream.member(places[0], "_starTime")),
            nrbf::DateTime::from_ticks(638699900000000000, nrbf::DateTimeKind::Local));
  // The raw value holds the ticks and the kind together, so 0 says that neither was set.
  EXPECT_EQ(std::get<nrbf::DateTime>(stream.member(places[1], "_startSelling")).raw, 0u);
}

#ifdef WRENCHLY_SAVE_DRIVER

// Stream buffer iterators take the bytes as they are, without skipping whitespace. A file that
// cannot be opened gives an empty vector, so a missing result shows up as 0 bytes in a comparison.
std::vector<uint8_t> Load(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is closed on return, so the driver, which is a separate process, finds the complete
// file.
void Store(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs the driver over a folder; its exit status (0: every file was read and written).
int RunDriver(const fs::path& dir) {
  // The quotes keep driver and folder paths with spaces in one argument each. What std::system
  // returns depends on the platform and need not be the plain exit code, so callers only compare
  // it with 0.
  const std::string command = std::string(WRENCHLY_MONO) + " \"" + WRENCHLY_SAVE_DRIVER + "\" \"" + dir.string() + "\"";
  return std::system(command.c_str());
}

// Where two streams part, for a failure that can be looked up in a dump.
std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  // Stops at the end of the shorter stream. If one is the beginning of the other, the position
  // reported is the shorter length: 3 bytes against 5 with the same start differ at byte 3.
  const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return std::to_string(a.size()) + " bytes against " + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(ia - a.begin());
}

// A macro, so that a failure names the line of the test. EXPECT_TRUE on the comparison keeps
// GoogleTest from printing whole files, and Difference runs only on failure, when the arguments
// are evaluated a second time.
#define EXPECT_SAME_BYTES(a, b) EXPECT_TRUE((a) == (b)) << Difference(a, b)

// Starting Mono is slow, so the driver runs once for the suite and the tests only read what it
// left in the shared folder: save.mono, its own file of the same game, and save.ours.again, our
// file read and written back.
class SaveConformance : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder();
    // Has to be in the folder before the driver starts, since that run makes the copy written back
    // from it.
    Store(folder_->path() / "save.ours", EncodeSaveData(MakeSave()));
    status_ = RunDriver(folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  // A fatal failure in SetUp keeps the test body from running, so a broken driver is reported as
  // such and not as differing bytes. The status starts at -1, which counts as a failure until a
  // run has succeeded.
  void SetUp() override { ASSERT_EQ(status_, 0) << "the conformance driver failed"; }
  static std::vector<uint8_t> File(const std::string& name) { return Load(folder_->path() / name); }

  static inline TempFolder* folder_ = nullptr;
  static inline int status_ = -1;
};

TEST_F(SaveConformance, OurFileIsWhatThePlatformWritesForTheSameGame) {
  const auto ours = File("save.ours");
  // Guards the comparison below: two files that could not be read would both be empty and
  // therefore equal.
  EXPECT_GT(ours.size(), 10000u);
  EXPECT_SAME_BYTES(ours, File("save.mono"));
}

TEST_F(SaveConformance, ThePlatformReadsOurFileAndWritesItBackUnchanged) {
  EXPECT_SAME_BYTES(File("save.ours.again"), File("save.ours"));
}

TEST_F(SaveConformance, OurReaderReadsThePlatformsFileToTheSameRecords) {
  // Starts from the platform's file and not from ours, so the reader is tested on bytes our
  // encoder did not produce.
  const DecodedSave decoded = DecodeSaveData(File("save.mono"));
  ASSERT_TRUE(decoded.data) << decoded.reason;
  EXPECT_TRUE(decoded.warnings.empty());
  const SaveData& save = *decoded.data;
  // Everything the records hold, sharing included, shows in the file they write.
  EXPECT_SAME_BYTES(EncodeSaveData(save), EncodeSaveData(MakeSave()));
  ASSERT_EQ(save.carPartsInGarage.size(), 3u);
  // Compares shared_ptr addresses: the reader must rebuild one shared list, not two lists with
  // equal contents.
  EXPECT_EQ(save.carPartsInGarage[0].dependsOnPart, save.carPartsInGarage[1].dependsOnPart);
  // The capacity has to survive loading although only three parts are present; without it the next
  // save would not know to write four slots.
  EXPECT_EQ(save.carPartsInGarage.capacity, 4);
  ASSERT_EQ(save.parking.size(), 3u);
  EXPECT_FALSE(save.parking[1]._carForOrder.has_value());
  EXPECT_EQ(save.parking[0]._startSelling.ticks, 638700200000000000);
  EXPECT_EQ(save.parking[1]._starTime.ticks, 0);
  EXPECT_EQ(save.parking[0]._status, OrderStatus::REPAIRED);
  ASSERT_EQ(save.orders.size(), 2u);
  EXPECT_EQ(save.orders[1]._breakingsList.items, std::vector<std::string>{"Стучит под капотом"});
  ASSERT_EQ(save.auctions.size(), 1u);
  ASSERT_EQ(save.auctions[0]._auctionSlots.size(), 2u);
  EXPECT_EQ(save.auctions[0]._auctionSlots[0]._auctionCar._showedCarName, "Седан");
}

// A file the game itself saved, with a customer's car on a parking place and a part in store.
class PlayedGameConformance : public GameTest {};

TEST_F(PlayedGameConformance, ThePlatformReadsAPlayedGamesFileAndWritesItBackUnchanged) {
  Step();
  Game game{world()};
  StaticData::SetGold(200000);
  // The order moved below needs a free place, so a full parking stops the test here.
  ASSERT_GE(game.parking().GetFreeSlot(), 0);
  game.board().ToParking(&game.order(OrderType::Medium));
  StepSeconds(1.1f);
  CarConstructorCore& core = game.workshop();
  // Buys the first wheel found and stops. One part is enough to give the save a non-empty store,
  // which is checked after loading.
  for (CarPart* part : core.ShopGO->GetComponentsInChildren<CarPart>(true))
    if (part->suspensionparttype == CarPart::SuspensionPartType::Wheel) {
      core.BuyPart(part);
      break;
    }
  ASSERT_TRUE(game.save().Save());

  // Takes the bytes from the disk where the game put them, so its own way of saving is covered and
  // not just the encoder.
  const auto ours = Load(SaveDataContainer::SaveFilePath());
  const DecodedSave decoded = DecodeSaveData(ours);
  ASSERT_TRUE(decoded.data) << decoded.reason;
  // These checks make sure that the save has a car, a stored part, orders and auctions. Without
  // them the round trip could pass on a nearly empty file.
  ASSERT_FALSE(decoded.data->parking.items.empty());
  EXPECT_TRUE(decoded.data->parking[0]._carForOrder.has_value()) << "the accepted order's car is on the first place";
  EXPECT_FALSE(decoded.data->carPartsInGarage.empty());
  EXPECT_FALSE(decoded.data->orders.empty());
  EXPECT_FALSE(decoded.data->auctions.empty());

  TempFolder folder;
  // The driver goes by the folder's contents: game.ours comes back as game.ours.again, just as
  // save.ours does in the suite above.
  Store(folder.path() / "game.ours", ours);
  ASSERT_EQ(RunDriver(folder.path()), 0) << "the platform cannot read the game's file";
  EXPECT_SAME_BYTES(Load(folder.path() / "game.ours.again"), ours);
}

#else

// Stands in for the suite so that a build without Mono shows a skipped test instead of silently
// having none. It can reuse the suite name as a plain TEST only because the fixture of that name
// is compiled out in this branch.
TEST(SaveConformance, NeedsMono) { GTEST_SKIP() << "mono and mcs were not found when the build was configured"; }

#endif

}  // namespace
}  // namespace wrenchly::testing
