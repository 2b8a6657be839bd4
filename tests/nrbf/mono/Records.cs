// Mirror of the records in ../sample_records.hpp, compiled into an assembly named like the
// game's (Assembly-CSharp, version 0.0.0.0), so that BinaryFormatter binds our streams to it.
using System;
using System.Collections.Generic;

namespace Workshop
{
    [Serializable]
    public class Part
    {
        public enum Kind { Body = 0, Engine = 1, Wheel = 2 }

        public string name;
        public int price;
        public Kind kind;

        public Part() { }
        public Part(string name, int price, Kind kind) { this.name = name; this.price = price; this.kind = kind; }
    }

    public class CarPart
    {
        public enum PartType { Body, Engine, Suspension }
        public enum Location { FrontLeft, FrontRight, RearLeft, RearRight }
    }
}

[Serializable]
public class Customer
{
    public string name;
}

[Serializable]
public class Garage
{
    public int gold;
    public float rating;
    public bool open;
    public string title;
    public DateTime opened;
    public Workshop.Part.Kind focus;
    public Customer owner;
    public List<Workshop.Part> parts;
    public List<string> notes;
    public Workshop.Part[] shelf;
    public Workshop.Part favourite;
    public Customer visitor;
}

[Serializable]
public struct Vector3Data
{
    public float x, y, z;
    public Vector3Data(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
}

[Serializable]
public class Requirement
{
    public string partName;
    public string engineType;
    public Workshop.CarPart.PartType type;
}

[Serializable]
public class PartData
{
    public string name;
    public Vector3Data position;
    public Workshop.CarPart.PartType type;
    public Workshop.CarPart.Location location;
    public bool isBroken;
    public float condition;
    public List<Requirement> requirements;
}

[Serializable]
public class CarData
{
    [Serializable]
    public class WheelData
    {
        public Workshop.CarPart.Location location;
        public bool HubIsSetup;
    }

    public string CarName;
    public bool EngineIsSetup;
    public WheelData[] Wheels;
}

[Serializable]
public class PlaceData
{
    public CarData _carForOrder;
    public List<PartData> _brokenParts = new List<PartData>();
    public bool _bought;
    public DateTime _starTime;
    public List<string> _symptoms;
}

[Serializable]
public class SaveRoot
{
    public int gold;
    public List<PartData> stored = new List<PartData>();
    public List<PlaceData> places = new List<PlaceData>();
}

[Serializable]
public class Primitives
{
    public bool b;
    public byte u8;
    public sbyte i8;
    public short i16;
    public ushort u16;
    public int i32;
    public uint u32;
    public long i64;
    public ulong u64;
    public float f;
    public double d;
    public char c;
    public decimal m;
    public TimeSpan span;
    public DateTime utc;
    public byte[] bytes;
    public char[] chars;
    public double[] doubles;
    public string[] words;
    public int[][] jagged;
}
