// The .NET binary formatter's side of our save files, run by the interop tests under mono.
//   SavePeer.exe read FILE
//       prints every member of the record in FILE as "Name=value", one a line
//   SavePeer.exe write FILE [--library NAME] ID MONEY EMPLOYEESPEED EMPLOYEECAPACITY EMPLOYEEAMOUNT
//                      PLAYERSPEED PLAYERCAPACITY PROFIT UNLOCKCOUNT PAIDAMOUNT ISUNLOCKED TUTORIALPROGRESS
//       writes that record to FILE; ID "(null)" leaves it null; --library names the library in the
//       stream instead of this program's own
using System;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

namespace Marblequay.Velvetorchid {

[Serializable]
public class RestaurantData {
    public string RestaurantID { get; set; }
    public long Money { get; set; }
    public int EmployeeSpeed { get; set; }
    public int EmployeeCapacity { get; set; }
    public int EmployeeAmount { get; set; }
    public int PlayerSpeed { get; set; }
    public int PlayerCapacity { get; set; }
    public int Profit { get; set; }
    public int UnlockCount { get; set; }
    public int PaidAmount { get; set; }
    public bool IsUnlocked { get; set; }
    public int TutorialProgress { get; set; }
}

// The game's files name a library this program is not; the class is what counts.
sealed class Binder : SerializationBinder {
    public string Library;

    public override Type BindToType(string assemblyName, string typeName) {
        return typeName == typeof(RestaurantData).FullName ? typeof(RestaurantData) : null;
    }

    public override void BindToName(Type type, out string assemblyName, out string typeName) {
        assemblyName = Library;
        typeName = Library == null ? null : type.FullName;
    }
}

static class SavePeer {
    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "read") return Read(args[1]);
            if (args.Length >= 2 && args[0] == "write") return Write(args);
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: SavePeer.exe read FILE | write FILE [--library NAME] ID MONEY ...");
        return 2;
    }

    static int Read(string path) {
        RestaurantData d;
        using (var file = File.OpenRead(path))
            d = (RestaurantData)new BinaryFormatter { Binder = new Binder() }.Deserialize(file);
        Console.WriteLine("RestaurantID=" + (d.RestaurantID ?? "(null)"));
        Console.WriteLine("Money=" + d.Money);
        Console.WriteLine("EmployeeSpeed=" + d.EmployeeSpeed);
        Console.WriteLine("EmployeeCapacity=" + d.EmployeeCapacity);
        Console.WriteLine("EmployeeAmount=" + d.EmployeeAmount);
        Console.WriteLine("PlayerSpeed=" + d.PlayerSpeed);
        Console.WriteLine("PlayerCapacity=" + d.PlayerCapacity);
        Console.WriteLine("Profit=" + d.Profit);
        Console.WriteLine("UnlockCount=" + d.UnlockCount);
        Console.WriteLine("PaidAmount=" + d.PaidAmount);
        Console.WriteLine("IsUnlocked=" + (d.IsUnlocked ? "true" : "false"));
        Console.WriteLine("TutorialProgress=" + d.TutorialProgress);
        return 0;
    }

    static int Write(string[] args) {
        var binder = new Binder();
        int i = 2;
        if (args.Length > i + 1 && args[i] == "--library") {
            binder.Library = args[i + 1];
            i += 2;
        }
        if (args.Length != i + 12) throw new ArgumentException("expected 12 member values");
        var d = new RestaurantData {
            RestaurantID = args[i] == "(null)" ? null : args[i],
            Money = long.Parse(args[i + 1]),
            EmployeeSpeed = int.Parse(args[i + 2]),
            EmployeeCapacity = int.Parse(args[i + 3]),
            EmployeeAmount = int.Parse(args[i + 4]),
            PlayerSpeed = int.Parse(args[i + 5]),
            PlayerCapacity = int.Parse(args[i + 6]),
            Profit = int.Parse(args[i + 7]),
            UnlockCount = int.Parse(args[i + 8]),
            PaidAmount = int.Parse(args[i + 9]),
            IsUnlocked = bool.Parse(args[i + 10]),
            TutorialProgress = int.Parse(args[i + 11]),
        };
        using (var file = File.Create(args[1]))
            new BinaryFormatter { Binder = binder }.Serialize(file, d);
        return 0;
    }
}

}
