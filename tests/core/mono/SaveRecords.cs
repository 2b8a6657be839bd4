// The save file's records as the game's C# assembly declares them, compiled into an assembly
// named like the game's (Assembly-CSharp, version 0.0.0.0) so that BinaryFormatter binds the
// save file to them. Fields are in the file's member order; properties are plain wrappers over
// fields and never reach the file.
using System;
using System.Collections.Generic;

namespace Gantry
{
    // A scene component in the game; only its enumerations are in the save file.
    public class CarPart
    {
        public enum PartType { BodyPart = 0, EnginePart = 1, SuspensionPart = 2 }

        public enum BodyPartType
        {
            Other, Hood, TrunkDoor, BumperFront, BumperRear, Grill, HeadlightLeft, HeadlightRight, BrakelightLeft,
            BrakelightRight, MirrorLeft, MirrorRight, SteeringWheel, DriverSeat, Muffler, CarBody, RoofRack,
            NumberOfBodyPartTypes
        }

        public enum SuspensionPartType
        {
            Other, BrakeDisk, Wider, Absorber, Wheel, Hub, Arm, BeamAxle, Caliper, NumberOfSuspensionPartTypes
        }

        public enum EnginePartType
        {
            Other, EngineBlock, CylinderHead, CylinderHeadCover, Camshaft, AirFilter, Pistons, Crankshaft, Carburetor,
            IntakeManifold, TimingBelt, IgnitionSystem, CamshaftBearingBridge, OilPan, GearBox, Compressor, DriveshaftL,
            DriveshaftR, DriveshaftRWD, ExhaustHighway, ExhaustManifold, CompressorPiping, Clutch, ValvesCover,
            NumberOfEnginePartTypes
        }

        public enum Location { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 }
        public enum OpenDirection { Positive = 0, Negative = 1 }
        public enum Node { Engine = 0, Gearbox = 1, Brakes = 2, Suspension = 3, Clutch = 4, Wheels = 5, Exhaust = 6 }
    }
}

public enum OrderType { Simple = 0, Medium = 1, Hard = 2 }

// A scene component in the game; only its status enumeration is in the save file.
public class ParkingPlace
{
    public enum OrderStatus { BROKEN = 0, REPAIRED = 1 }
}

[Serializable]
public struct SerializableVector3
{
    public float x;
    public float y;
    public float z;

    public SerializableVector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
}

[Serializable]
public struct SerializableQuaternion
{
    public float x;
    public float y;
    public float z;
    public float w;

    public SerializableQuaternion(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }
}

[Serializable]
public class DependsOnPart
{
    public string carPartName;
    public string EngineType;
    public string SuspensionType;
    public string BodyType;
    public string showedname;
    public Gantry.CarPart.PartType parttype;
    public Gantry.CarPart.BodyPartType bodyparttype;
    public Gantry.CarPart.SuspensionPartType suspensionparttype;
    public Gantry.CarPart.EnginePartType engineparttype;
    public Gantry.CarPart.Location location;
}

[Serializable]
public class CartPartSaveData
{
    public string carPartName;
    public SerializableVector3 carPartPosition;
    public SerializableQuaternion carPartRotation;
    public string EngineType;
    public string SuspensionType;
    public string BodyType;
    public Gantry.CarPart.PartType parttype;
    public Gantry.CarPart.BodyPartType bodyparttype;
    public Gantry.CarPart.SuspensionPartType suspensionparttype;
    public Gantry.CarPart.EnginePartType engineparttype;
    public Gantry.CarPart.Location location;
    public Gantry.CarPart.OpenDirection opendirection;
    public Gantry.CarPart.Node nodeType;
    public SerializableVector3 defRot;
    public SerializableVector3 RelativePosition;
    public SerializableVector3 DefLocalPos;
    public SerializableQuaternion defWorldRot;
    public bool isBroken;
    public float condition;
    public bool isFake;
    public List<DependsOnPart> dependsOnPart;
}

[Serializable]
public class CarForOrderSaveData
{
    [Serializable]
    public class WheelSaveData
    {
        public Gantry.CarPart.Location location;
        public bool HubIsSetup;
        public bool BrakeIsSetup;
        public bool AbsorberIsSetup;
        public bool WiderIsSetup;
        public bool ArmIsSetup;
        public bool WheelIsSetup;
        public bool CaliperIsSetup;
    }

    public string CarName;
    public bool EngineBlockIsSetup;
    public bool GearBoxIsSetup;
    public bool CamshaftIsSetup;
    public bool CrankshaftIsSetup;
    public bool CarburetorIsSetup;
    public bool CylinderHeadIsSetup;
    public bool CylinderHeadCoverIsSetup;
    public bool IntakeManifoldIsSetup;
    public bool OilPanIsSetup;
    public bool PistonsIsSetup;
    public bool IgnitionSystemIsSetup;
    public bool TimingBeltIsSetup;
    public bool CamshaftBearingBridgeIsSetup;
    public bool DriveshaftLIsSetup;
    public bool DriveshaftRIsSetup;
    public bool DriveshftRWDIsSetup;
    public bool AirFilterSetup;
    public bool ExhaustHighwaySetup;
    public bool BeamAxleIsSetup;
    public WheelSaveData[] Wheels;
}

[Serializable]
public class OrderSaveData
{
    public OrderType _orderDifficulty;
    public float _timeLimit;
    public float _timeProgress;
    public CarForOrderSaveData _carForOrder;
    public List<CartPartSaveData> _brokenParts;
    public int _reward;
    public int _sparePartsCost;
    public int _wokrCost;
    public int _ownerAvatarIndex;
    public bool _initialized;
    public DateTime _starTime;
    public bool _stopTimer;
    public List<string> _breakingsList;
    public float _fullDetailsPrice;

    public int WokrCost { get { return _wokrCost; } set { _wokrCost = value; } }
}

[Serializable]
public class ParkingSaveData
{
    public OrderType _orderDifficulty;
    public float _timeLimit;
    public float _timeProgress;
    public CarForOrderSaveData _carForOrder;
    public List<CartPartSaveData> _brokenParts;
    public int _reward;
    public bool _initialized;
    public bool _bought;
    public DateTime _starTime;
    public int _ownerAvatarIndex;
    public int _sparePartsCost;
    public int _worksCost;
    public bool _isAuctionOrder;
    public List<string> _breakingList;
    public ParkingPlace.OrderStatus _status;
    public bool _stopTimer;
    public bool _isSelling;
    public float _finalSellPrice;
    public DateTime _startSelling;
    public float _progressSellTime;
    public float _sellTimeLimit;
    public float _fullDetailsPrice;

    public ParkingPlace.OrderStatus Status { get { return _status; } set { _status = value; } }
}

[Serializable]
public class SaveAuc
{
    [Serializable]
    public class SaveAucBrokenPart
    {
        public string showedName;
        public string EngineType;
        public string SuspensionType;
        public string BodyType;
        public Gantry.CarPart.PartType parttype;
        public Gantry.CarPart.BodyPartType bodyparttype;
        public Gantry.CarPart.SuspensionPartType suspensionparttype;
        public Gantry.CarPart.EnginePartType engineparttype;
        public Gantry.CarPart.Location location;
        public Gantry.CarPart.OpenDirection opendirection;
        public int _price;
        public int _workPrice;
    }

    [Serializable]
    public class SaveAucCar
    {
        public string _carName;
        public string _showedCarName;
        public string _showedName;
        public int _carPrice;
        public List<SaveAucBrokenPart> _brokenParts;
    }

    [Serializable]
    public class SaveAucSlot
    {
        public int id;
        public bool locked;
        public int tier;
        public SaveAucCar _auctionCar;
        public int _startBid;
        public float _curBid;
        public int _priceStep;
        public float _chance;
        public int profit;
        public int _bidders;
        public int sellPrice;
        public int biddersAmount;
    }

    public int _tier;
    public List<SaveAucSlot> _auctionSlots;
    public float _timeLimit;
    public float _timeProgress;
}

[Serializable]
public class SaveData
{
    public int gold;
    public List<OrderSaveData> orders;
    public List<CartPartSaveData> carPartsInGarage;
    public List<ParkingSaveData> parking;
    public List<SaveAuc> auctions;
}
