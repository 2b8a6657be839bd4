// The platform serializer (BinaryFormatter) on both sides of the game's save file.
//   SaveDriver DIR   writes DIR/save.mono: a saved game built the way the game's C# code builds
//                    it; then, for every DIR/<name>.ours (a file the game wrote), reads it with
//                    BinaryFormatter, requires a SaveData, and writes it back to
//                    DIR/<name>.ours.again.
//   SaveDriver --time RUNS FILE
//                    reads FILE with BinaryFormatter RUNS times and writes what it read RUNS times
//                    into memory, after one run of each to warm up; prints the median of each in
//                    milliseconds as "read <ms> write <ms>".
// The same saved game is built in sample_save.h; the two must stay alike.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using Gantry;

public static class SaveDriver
{
    static void Write(object graph, string path)
    {
        using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, graph);
    }

    static object Read(string path)
    {
        using (var file = File.OpenRead(path)) return new BinaryFormatter().Deserialize(file);
    }

    static DateTime Local(long ticks) { return new DateTime(ticks, DateTimeKind.Local); }

    static DependsOnPart Needs(string engineType, string suspensionType, string showedname, CarPart.PartType parttype,
                               CarPart.SuspensionPartType suspension, CarPart.EnginePartType engine, CarPart.Location location)
    {
        return new DependsOnPart {
            carPartName = null, EngineType = engineType, SuspensionType = suspensionType, BodyType = "", showedname = showedname,
            parttype = parttype, bodyparttype = CarPart.BodyPartType.Other, suspensionparttype = suspension,
            engineparttype = engine, location = location
        };
    }

    // A part as the game saves it: the default placement follows from where it lies.
    static CartPartSaveData Part(string name, SerializableVector3 position, SerializableQuaternion rotation, string engineType,
                                 string suspensionType, string bodyType, CarPart.PartType parttype, CarPart.BodyPartType body,
                                 CarPart.SuspensionPartType suspension, CarPart.EnginePartType engine, CarPart.Location location,
                                 CarPart.OpenDirection open, CarPart.Node node, bool broken, float condition, bool fake,
                                 List<DependsOnPart> needs)
    {
        return new CartPartSaveData {
            carPartName = name, carPartPosition = position, carPartRotation = rotation, EngineType = engineType,
            SuspensionType = suspensionType, BodyType = bodyType, parttype = parttype, bodyparttype = body,
            suspensionparttype = suspension, engineparttype = engine, location = location, opendirection = open, nodeType = node,
            defRot = new SerializableVector3(270, 0, 0), RelativePosition = position,
            DefLocalPos = new SerializableVector3(0, 1.1f, 1.8f), defWorldRot = rotation, isBroken = broken,
            condition = condition, isFake = fake, dependsOnPart = needs
        };
    }

    // A car with every slot set up except those named false here; hubs is one flag per wheel.
    static CarForOrderSaveData Car(string name, bool gearBox, bool beamAxle, bool[] hubs)
    {
        var car = new CarForOrderSaveData {
            CarName = name, EngineBlockIsSetup = true, GearBoxIsSetup = gearBox, CamshaftIsSetup = true, CrankshaftIsSetup = true,
            CarburetorIsSetup = true, CylinderHeadIsSetup = true, CylinderHeadCoverIsSetup = true, IntakeManifoldIsSetup = true,
            OilPanIsSetup = true, PistonsIsSetup = true, IgnitionSystemIsSetup = true, TimingBeltIsSetup = true,
            CamshaftBearingBridgeIsSetup = true, DriveshaftLIsSetup = true, DriveshaftRIsSetup = true, DriveshftRWDIsSetup = false,
            AirFilterSetup = true, ExhaustHighwaySetup = true, BeamAxleIsSetup = beamAxle,
            Wheels = new CarForOrderSaveData.WheelSaveData[4]
        };
        for (int i = 0; i < 4; i++) {
            car.Wheels[i] = new CarForOrderSaveData.WheelSaveData {
                location = (CarPart.Location)i, HubIsSetup = hubs[i], BrakeIsSetup = true, AbsorberIsSetup = true,
                WiderIsSetup = i < 2, ArmIsSetup = true, WheelIsSetup = true, CaliperIsSetup = i != 3
            };
        }
        return car;
    }

    static SaveData MakeSave()
    {
        var upright = new SerializableQuaternion(0, 0, 0, 1);
        var turned = new SerializableQuaternion(0, 0.7071068f, 0, 0.7071068f);

        // One prerequisite list shared by two stored parts.
        var shared = new List<DependsOnPart>();
        shared.Add(Needs("V8", "", "Блок двигателя", CarPart.PartType.EnginePart, CarPart.SuspensionPartType.Other,
                         CarPart.EnginePartType.EngineBlock, CarPart.Location.FrontLeft));
        shared.Add(Needs("", "Sport", "Ступица", CarPart.PartType.SuspensionPart, CarPart.SuspensionPartType.Hub,
                         CarPart.EnginePartType.Other, CarPart.Location.FrontRight));

        var save = new SaveData();
        save.gold = 48250;
        save.carPartsInGarage = new List<CartPartSaveData>();
        save.carPartsInGarage.Add(Part("Hood", new SerializableVector3(1.5f, 0.25f, -3), turned, "", "", "Sedan",
                                       CarPart.PartType.BodyPart, CarPart.BodyPartType.Hood, CarPart.SuspensionPartType.Other,
                                       CarPart.EnginePartType.Other, CarPart.Location.FrontLeft, CarPart.OpenDirection.Negative,
                                       CarPart.Node.Engine, false, 100, false, shared));
        save.carPartsInGarage.Add(Part("CylinderHead", new SerializableVector3(-2, 0.5f, 4.75f), upright, "V8", "", "",
                                       CarPart.PartType.EnginePart, CarPart.BodyPartType.Other, CarPart.SuspensionPartType.Other,
                                       CarPart.EnginePartType.CylinderHead, CarPart.Location.FrontLeft,
                                       CarPart.OpenDirection.Positive, CarPart.Node.Engine, true, 37.25f, false, shared));
        save.carPartsInGarage.Add(Part("Wheel", new SerializableVector3(0, 0, 0), upright, "", "Sport", "",
                                       CarPart.PartType.SuspensionPart, CarPart.BodyPartType.Other, CarPart.SuspensionPartType.Wheel,
                                       CarPart.EnginePartType.Other, CarPart.Location.RearRight, CarPart.OpenDirection.Positive,
                                       CarPart.Node.Wheels, false, 100, true, new List<DependsOnPart>()));

        save.orders = new List<OrderSaveData>();
        var first = new OrderSaveData {
            _orderDifficulty = OrderType.Medium, _timeLimit = 600, _timeProgress = 412.5f,
            _carForOrder = Car("Sedan", false, false, new bool[] { true, false, true, true }),
            _brokenParts = new List<CartPartSaveData>(), _reward = 3200, _sparePartsCost = 1800, _ownerAvatarIndex = 3,
            _starTime = Local(638700000000000000), _breakingsList = new List<string>()
        };
        first.WokrCost = 1400;
        first._brokenParts.Add(Part("Muffler", new SerializableVector3(0.5f, 0.125f, -2.5f), upright, "", "", "Sedan",
                                    CarPart.PartType.BodyPart, CarPart.BodyPartType.Muffler, CarPart.SuspensionPartType.Other,
                                    CarPart.EnginePartType.Other, CarPart.Location.FrontLeft, CarPart.OpenDirection.Positive,
                                    CarPart.Node.Exhaust, true, 23.5f, false, new List<DependsOnPart>()));
        first._breakingsList.Add("Стучит под капотом");
        first._breakingsList.Add("Дым из выхлопной трубы");
        var gearboxNeeds = new List<DependsOnPart>();
        gearboxNeeds.Add(Needs("V8", "", "Блок двигателя", CarPart.PartType.EnginePart, CarPart.SuspensionPartType.Other,
                               CarPart.EnginePartType.EngineBlock, CarPart.Location.FrontLeft));
        var second = new OrderSaveData {
            _orderDifficulty = OrderType.Hard, _timeLimit = 900, _timeProgress = 900,
            _carForOrder = Car("Pickup", true, true, new bool[] { true, true, true, true }),
            _brokenParts = new List<CartPartSaveData>(), _reward = 5100, _sparePartsCost = 2600, _wokrCost = 2500,
            _ownerAvatarIndex = 7, _starTime = Local(638700123456789012), _breakingsList = new List<string>()
        };
        second._brokenParts.Add(Part("GearBox", new SerializableVector3(0, 0.75f, 1), upright, "V8", "", "",
                                     CarPart.PartType.EnginePart, CarPart.BodyPartType.Other, CarPart.SuspensionPartType.Other,
                                     CarPart.EnginePartType.GearBox, CarPart.Location.FrontLeft, CarPart.OpenDirection.Positive,
                                     CarPart.Node.Gearbox, true, 5, false, gearboxNeeds));
        second._breakingsList.Add("Стучит под капотом");
        save.orders.Add(first);
        save.orders.Add(second);

        save.parking = new List<ParkingSaveData>();
        var onSale = new ParkingSaveData {
            _orderDifficulty = OrderType.Simple, _timeLimit = 300, _carForOrder = Car("Coupe", true, false,
            new bool[] { true, true, true, false }), _brokenParts = new List<CartPartSaveData>(), _reward = 900, _bought = true,
            _starTime = Local(638699900000000000), _ownerAvatarIndex = 1, _sparePartsCost = 400, _worksCost = 500,
            _isAuctionOrder = true, _breakingList = new List<string>(), _isSelling = true, _finalSellPrice = 9000,
            _startSelling = Local(638700200000000000), _progressSellTime = 30.5f, _sellTimeLimit = 120, _fullDetailsPrice = 5400
        };
        onSale.Status = ParkingPlace.OrderStatus.REPAIRED;
        onSale._brokenParts.Add(Part("BrakeDisk", new SerializableVector3(-0.75f, 0.25f, 1.25f), upright, "", "Sport", "",
                                     CarPart.PartType.SuspensionPart, CarPart.BodyPartType.Other, CarPart.SuspensionPartType.BrakeDisk,
                                     CarPart.EnginePartType.Other, CarPart.Location.FrontRight, CarPart.OpenDirection.Positive,
                                     CarPart.Node.Brakes, true, 61, false, new List<DependsOnPart>()));
        onSale._breakingList.Add("Скрипят тормоза");
        save.parking.Add(onSale);
        // Places without a car: a null car, no broken parts, the dates never set.
        save.parking.Add(new ParkingSaveData { _bought = true, _brokenParts = new List<CartPartSaveData>(),
                                               _breakingList = new List<string>() });
        save.parking.Add(new ParkingSaveData { _brokenParts = new List<CartPartSaveData>(), _breakingList = new List<string>() });

        save.auctions = new List<SaveAuc>();
        var auction = new SaveAuc { _tier = 2, _auctionSlots = new List<SaveAuc.SaveAucSlot>(), _timeLimit = 300, _timeProgress = 120.25f };
        var hood = new SaveAuc.SaveAucBrokenPart {
            showedName = "Капот", EngineType = "", SuspensionType = "", BodyType = "Sedan", parttype = CarPart.PartType.BodyPart,
            bodyparttype = CarPart.BodyPartType.Hood, location = CarPart.Location.FrontLeft,
            opendirection = CarPart.OpenDirection.Negative, _price = 800, _workPrice = 200
        };
        var sedan = new SaveAuc.SaveAucCar { _carName = "Sedan", _showedCarName = "Седан", _showedName = null, _carPrice = 12000,
                                             _brokenParts = new List<SaveAuc.SaveAucBrokenPart>() };
        sedan._brokenParts.Add(hood);
        var pickup = new SaveAuc.SaveAucCar { _carName = "Pickup", _showedCarName = "Пикап", _showedName = null, _carPrice = 20000,
                                              _brokenParts = new List<SaveAuc.SaveAucBrokenPart>() };
        auction._auctionSlots.Add(new SaveAuc.SaveAucSlot {
            id = 0, locked = false, tier = 2, _auctionCar = sedan, _startBid = 8000, _curBid = 8400.5f, _priceStep = 400,
            _chance = 0.35f, profit = 2500, _bidders = 3, sellPrice = 15000, biddersAmount = 5
        });
        auction._auctionSlots.Add(new SaveAuc.SaveAucSlot {
            id = 1, locked = true, tier = 3, _auctionCar = pickup, _startBid = 15000, _curBid = 15000, _priceStep = 750,
            _chance = 0.5f, profit = 4000, _bidders = 0, sellPrice = 26000, biddersAmount = 2
        });
        save.auctions.Add(auction);
        return save;
    }

    static double Median(List<double> times)
    {
        times.Sort();
        return times[times.Count / 2];
    }

    static int Time(int runs, string path)
    {
        byte[] bytes = File.ReadAllBytes(path);
        object read = null;
        var reads = new List<double>();
        for (int i = 0; i <= runs; i++) {
            var clock = System.Diagnostics.Stopwatch.StartNew();
            using (var stream = new MemoryStream(bytes, false)) read = new BinaryFormatter().Deserialize(stream);
            if (i > 0) reads.Add(clock.Elapsed.TotalMilliseconds);
        }
        if (!(read is SaveData)) throw new InvalidDataException(path + " holds a " + read.GetType() + ", not a SaveData");
        var writes = new List<double>();
        for (int i = 0; i <= runs; i++) {
            var clock = System.Diagnostics.Stopwatch.StartNew();
            using (var stream = new MemoryStream(bytes.Length)) new BinaryFormatter().Serialize(stream, read);
            if (i > 0) writes.Add(clock.Elapsed.TotalMilliseconds);
        }
        Console.WriteLine(string.Format(System.Globalization.CultureInfo.InvariantCulture, "read {0:F3} write {1:F3}",
                                        Median(reads), Median(writes)));
        return 0;
    }

    public static int Main(string[] args)
    {
        try {
            if (args.Length == 3 && args[0] == "--time") return Time(int.Parse(args[1]), args[2]);
            string dir = args[0];
            Write(MakeSave(), Path.Combine(dir, "save.mono"));
            foreach (var path in Directory.GetFiles(dir, "*.ours")) {
                object read = Read(path);
                if (!(read is SaveData)) throw new InvalidDataException(path + " holds a " + read.GetType() + ", not a SaveData");
                Write(read, path + ".again");
            }
            return 0;
        } catch (Exception error) {
            Console.Error.WriteLine(error);
            return 1;
        }
    }
}
