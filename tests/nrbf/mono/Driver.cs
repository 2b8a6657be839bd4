// Conformance driver: the platform serializer (BinaryFormatter) on both sides of our library.
//   NrbfDriver DIR   writes DIR/<case>.mono for each graph below, built the way the game's C#
//                    code builds it, and for every DIR/<name>.ours (a stream our writer wrote)
//                    reads it with BinaryFormatter and writes it back to DIR/<name>.ours.again.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using Workshop;

public static class Driver
{
    static void Write(object graph, string path)
    {
        using (var file = File.Create(path)) new BinaryFormatter().Serialize(file, graph);
    }

    static object Read(string path)
    {
        using (var file = File.OpenRead(path)) return new BinaryFormatter().Deserialize(file);
    }

    static Garage MakeGarage()
    {
        var wheel = new Part("Wheel", 40, Part.Kind.Wheel);
        var garage = new Garage();
        garage.gold = 1500;
        garage.rating = 4.5f;
        garage.open = true;
        garage.title = "Main St Garage";
        garage.opened = new DateTime(637000000000000000, DateTimeKind.Local);
        garage.focus = Part.Kind.Engine;
        garage.owner = new Customer { name = "Ann" };
        garage.parts = new List<Part>();
        garage.parts.Add(new Part("Hood", 120, Part.Kind.Body));
        garage.parts.Add(new Part("Piston", 80, Part.Kind.Engine));
        garage.parts.Add(new Part("Hood", 60, Part.Kind.Body));
        garage.notes = new List<string>();
        garage.notes.Add("oil");
        garage.notes.Add("Ann");
        garage.shelf = new Part[] { wheel, null, null, null, new Part("Seat", 25, Part.Kind.Body), null };
        garage.favourite = wheel;
        return garage;
    }

    static PartData MakePart(string name, Vector3Data position, CarPart.PartType type, CarPart.Location location,
                             bool broken, float condition, List<Requirement> requirements)
    {
        return new PartData { name = name, position = position, type = type, location = location, isBroken = broken,
                              condition = condition, requirements = requirements };
    }

    static SaveRoot MakeSave()
    {
        var requirements = new List<Requirement>();
        requirements.Add(new Requirement { engineType = "V8", type = CarPart.PartType.Engine });
        requirements.Add(new Requirement { type = CarPart.PartType.Body });
        var symptoms = new List<string>();
        symptoms.Add("Стучит под капотом");
        symptoms.Add("Дым из выхлопной трубы");

        var save = new SaveRoot();
        save.gold = 10000;
        save.stored.Add(MakePart("Hood", new Vector3Data(1.5f, 0.25f, -3), CarPart.PartType.Body, CarPart.Location.FrontLeft,
                                 false, 100, requirements));
        save.stored.Add(MakePart("Piston", new Vector3Data(0, 1, 2), CarPart.PartType.Engine, CarPart.Location.RearRight,
                                 true, 12.5f, requirements));

        var busy = new PlaceData();
        busy._carForOrder = new CarData { CarName = "Sedan", EngineIsSetup = true, Wheels = new CarData.WheelData[4] };
        CarPart.Location[] corners = { CarPart.Location.FrontLeft, CarPart.Location.FrontRight, CarPart.Location.RearLeft,
                                       CarPart.Location.RearRight };
        bool[] hubs = { true, true, false, true };
        for (int i = 0; i < 4; i++)
            busy._carForOrder.Wheels[i] = new CarData.WheelData { location = corners[i], HubIsSetup = hubs[i] };
        busy._brokenParts.Add(MakePart("Brake", new Vector3Data(0, 0, 0), CarPart.PartType.Suspension, CarPart.Location.RearLeft,
                                       true, 0, new List<Requirement>()));
        busy._bought = true;
        busy._starTime = new DateTime(638400000000000000, DateTimeKind.Local);
        busy._symptoms = symptoms;
        var empty = new PlaceData { _starTime = new DateTime(0, DateTimeKind.Local), _symptoms = symptoms };
        var alsoEmpty = new PlaceData { _bought = true, _starTime = new DateTime(0, DateTimeKind.Local), _symptoms = symptoms };
        save.places.Add(busy);
        save.places.Add(empty);
        save.places.Add(alsoEmpty);
        return save;
    }

    static Primitives MakePrimitives()
    {
        return new Primitives {
            b = true, u8 = 200, i8 = -5, i16 = -30000, u16 = 60000, i32 = -2000000000, u32 = 4000000000u,
            i64 = -9000000000000000000L, u64 = 18000000000000000000UL, f = 0.1f, d = -2.5e-300, c = '\u00c5',
            m = 12345.6789m, span = TimeSpan.FromTicks(54000000000), utc = new DateTime(630000000000000000, DateTimeKind.Utc),
            bytes = new byte[] { 0, 1, 255 }, chars = new char[] { 'a', '\u00c5', '\ud83d', '\ude00' },
            doubles = new double[] { 1.5, BitConverter.Int64BitsToDouble(long.MinValue), 1e300 }, words = new string[] { "one", null, "one" },
            jagged = new int[][] { new int[] { 1, 2 }, new int[0], new int[] { 3 } }
        };
    }

    public static int Main(string[] args)
    {
        try {
            string dir = args[0];
            Write(MakeGarage(), Path.Combine(dir, "garage.mono"));
            Write(MakeSave(), Path.Combine(dir, "save.mono"));
            Write(MakePrimitives(), Path.Combine(dir, "primitives.mono"));
            foreach (var path in Directory.GetFiles(dir, "*.ours")) Write(Read(path), path + ".again");
            return 0;
        } catch (Exception error) {
            Console.Error.WriteLine(error);
            return 1;
        }
    }
}
