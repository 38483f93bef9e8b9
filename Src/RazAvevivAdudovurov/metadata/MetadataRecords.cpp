/*
 * Converts the host's plain parameter records to the vendor's metadata records and back. Host to
 * vendor, each nullable field passes through Nullable, which either writes the default and adds
 * the field name to a NullMap or converts the host value. CabinetToVendor fills the shared part;
 * arrays add their floats and points, then a box map keyed from 0 upward. Vendor to host, every
 * text is first copied into a HeapTexts, and the copies are handed over only if all of them
 * succeeded. Only then are flags set from the map keys and the fields written, so a failed
 * conversion leaves the host record untouched. The X-macro name lists keep field names, map keys
 * and field copies in one shared order.
 */
#include "RazAvevivAdudovurov/metadata/MetadataRecords.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "common/OCA/OCC/ControlDataTypes/OcaMapItem.h"
#include "RazAvevivAdudovurov/metadata/MetadataAccess.h"

namespace
{
// The vendor's null-flag map from field name to true. Only the presence of a key is read back
// (SetFlag); its value is not.
typedef OcaMap<OcaString, bool> NullMap;

// Field names, which are also the keys of the vendor's null-flag maps, in
// field order. The part every rig record shares:
#define CABINET_FIELD_NAMES(X)                                                                                     \
    X(name)                                                                                                        \
    X(groupName)                                                                                                   \
    X(cabinetType)                                                                                                 \
    X(frameName)                                                                                                   \
    X(installationType)                                                                                            \
    X(activated)                                                                                                   \
    X(polarity)                                                                                                    \
    X(mainGain)                                                                                                    \
    X(mainDelay)                                                                                                   \
    X(centerOfGravity)                                                                                             \
    X(refAxis)                                                                                                     \
    X(refLoc)

// The reference points of arrays and point sources.
#define REFERENCE_POINT_NAMES(X)                                                                                   \
    X(reference1)                                                                                                  \
    X(reference2)                                                                                                  \
    X(worldReference1)                                                                                             \
    X(worldReference2)

// The points of each record kind besides the centre of gravity; all can be
// null.
#define ARRAY_POINT_NAMES(X)                                                                                       \
    X(stackTopArrayPoint)                                                                                          \
    X(bottomArrayPoint)                                                                                            \
    REFERENCE_POINT_NAMES(X)                                                                                       \
    X(twoDCenterOfGravity)                                                                                         \
    X(hangingPoint)                                                                                                \
    X(oneBracket)
// A point-source record's points: the four reference points plus bottomLinePoint, and none of the
// array points.
#define POINT_POINT_NAMES(X)                                                                                       \
    REFERENCE_POINT_NAMES(X)                                                                                       \
    X(bottomLinePoint)

// The constraints and lengths of an array, sent as they are.
#define ARRAY_FLOAT_NAMES(X)                                                                                       \
    X(constraint1)                                                                                                 \
    X(constraint2)                                                                                                 \
    X(twoDConstraint1)                                                                                             \
    X(twoDConstraint2)                                                                                             \
    X(frontLength)                                                                                                 \
    X(maxConstraint1)                                                                                              \
    X(maxConstraint2)

// The plain parts.
#define POINT3D_NAMES(X) X(x) X(y) X(z)
// The plain parts have no null flags; COPY_FIELD copies each listed member in both directions, so
// host and vendor must use the same member names.
#define ANGLE_NAMES(X) X(displayValue) X(realValue) X(sum)
#define REF_LOC_NAMES(X) X(x) X(y) X(z) X(vAngle) X(hAngle) X(sAngle)

// Every flag of a record.
#define ARRAY_FLAG_NAMES(X)                                                                                        \
    CABINET_FIELD_NAMES(X)                                                                                         \
    X(hangingType)                                                                                                 \
    X(hangingTypeDesc)                                                                                             \
    X(hangingNotPossible)                                                                                          \
    ARRAY_FLOAT_NAMES(X)                                                                                           \
    ARRAY_POINT_NAMES(X)
// The point record's box is absent from this list; BoxFromVendor sets the box flags from the box's
// own map.
#define POINT_FLAG_NAMES(X)                                                                                        \
    CABINET_FIELD_NAMES(X)                                                                                         \
    POINT_POINT_NAMES(X)

// The box fields that can be null; the setters write these keys, so the
// getters read the same ones back.
#define BOX_NULLABLE_TEXTS(X)                                                                                      \
    X(type)                                                                                                        \
    X(preset)                                                                                                      \
    X(zoneID)                                                                                                      \
    X(endPointID)
// The box angle is nullable as well, but it is converted and flagged on separate lines, under the
// key "angle".
#define BOX_NULLABLE_POINTS(X)                                                                                     \
    X(gap)                                                                                                         \
    X(hangingPoint)                                                                                                \
    X(centerOfGravity)                                                                                             \
    X(referencePoint)                                                                                              \
    X(twoDReferencePoint)

// ---- Host to vendor ----

bool IsSet(int flag)
{
    // Only exactly 1 counts as null. A value such as 2 or -1 is taken as not null, so the host
    // value is read and converted.
    return 1 == flag;
}

// A key is never added with false; a field that is not null is expressed by its key being absent.
void AddKey(NullMap& map, const char* key)
{
    map.Add(OcaMapItem<OcaString, bool>(OcaString(key), true));
}

// A nullable field: the default and its key when flagged, else the value.
template <class Vendor, class Convert>
void Nullable(int flag, const char* key, Vendor& out, NullMap& map, Convert convert)
{
    // With isNull.name == 1, out becomes a default-constructed value and the map gains "name".
    // With 0, convert runs and reads the host value. Because convert is called only in the second
    // case, a host field under a set flag is never read.
    if (IsSet(flag))
    {
        out = Vendor();
        AddKey(map, key);
    }
    else
    {
        out = convert();
    }
}

// #field turns the member name into the map key, which keeps each key equal to the flag member
// that SetFlag later sets for it.
#define NULLABLE_TEXT(host, vendor, map, field)                                                                    \
    Nullable((host).isNull.field, #field, (vendor).field, (map), [&]() { return HostText((host).field); });
#define NULLABLE_POINT(host, vendor, map, field)                                                                   \
    Nullable((host).isNull.field, #field, (vendor).field, (map), [&]() { return ToVendor((host).field); });

// The part every rig record shares.
template <class Param>
void CabinetToVendor(const Param& host, KorvellCabinet& vendor, NullMap& map)
{
// Only these five texts and the centre of gravity are nullable here; activated, polarity, gain,
// delay, refAxis and refLoc are always sent with their host values.
#define CABINET_TEXT(field) NULLABLE_TEXT(host, vendor, map, field)
    CABINET_TEXT(name)
    CABINET_TEXT(groupName)
    CABINET_TEXT(cabinetType)
    CABINET_TEXT(frameName)
    CABINET_TEXT(installationType)
#undef CABINET_TEXT
    vendor.activated = HostFlag(host.activated);
    vendor.polarity = HostFlag(host.polarity);
    vendor.mainGain = host.mainGain;
    vendor.mainDelay = host.mainDelay;
    NULLABLE_POINT(host, vendor, map, centerOfGravity)
    vendor.refAxis = ToVendor(host.refAxis);
    vendor.refLoc = ToVendor(host.refLoc);
}

// The record is built in a local object and assigned to vendor only at the end, so a refusal
// leaves vendor as it was. The box count is checked before any field is read.
template <class Param, class Vendor>
bool ArrayToVendor(const Param& host, Vendor& vendor)
{
    if (host.numBoxes > static_cast<int>(std::numeric_limits<OcaUint16>::max()))
    {
        return false;
    }
    Vendor built;
    NullMap map;
    CabinetToVendor(host, built, map);
    built.hangingType = host.hangingType;
    built.hangingTypeDesc = HostText(host.hangingTypeDesc);
    built.hangingNotPossible = HostFlag(host.hangingNotPossible);
#define ARRAY_FLOAT(field) built.field = host.field;
    ARRAY_FLOAT_NAMES(ARRAY_FLOAT)
#undef ARRAY_FLOAT
#define ARRAY_POINT(field) NULLABLE_POINT(host, built, map, field)
    ARRAY_POINT_NAMES(ARRAY_POINT)
#undef ARRAY_POINT
    built.isNull = map;
    // Keys run 0 to numBoxes - 1 in order; host.boxes must hold at least numBoxes entries. A count
    // of 0 or less skips the loop and leaves the box map empty.
    for (int index(0); index < host.numBoxes; ++index)
    {
        built.boxes.Add(OcaMapItem<int, KorvellBox>(index, ToVendor(host.boxes[index])));
    }
    vendor = built;
    return true;
}

// ---- Vendor to host ----

// Heap texts of one conversion: all of them reach the host, or none.
class HeapTexts
{
public:
    HeapTexts() = default;
    // Not copyable, because two owners would free the same buffers twice.
    HeapTexts(const HeapTexts&) = delete;
    HeapTexts& operator=(const HeapTexts&) = delete;
    // Frees whatever is still listed: every text after a failed conversion, and none after a
    // successful HandOver, which empties the list.
    ~HeapTexts()
    {
        for (char* text : m_texts)
        {
            std::free(text);
        }
    }

    // A copy of the text, its length plus one; null when out of memory.
    char* Add(const OcaString& text)
    {
        const std::string& bytes(text.GetString());
        // For example, a 5-byte text gets a 6-byte buffer. The length comes from size(), so bytes
        // are copied as they are rather than stopping at a terminator.
        char* copy(static_cast<char*>(std::malloc(bytes.size() + 1)));
        if (nullptr == copy)
        {
            // The failure is recorded instead of being thrown, so callers can keep calling Add and
            // check once through HandOver; the null they receive is then never written to the
            // host.
            m_complete = false;
            return nullptr;
        }
        std::memcpy(copy, bytes.data(), bytes.size());
        copy[bytes.size()] = '\0';
        // Listed so that the destructor frees it unless HandOver clears the list.
        m_texts.push_back(copy);
        return copy;
    }

    // When every text was made, the host owns them from now on; otherwise
    // they are released with this object. True in the first case.
    bool HandOver()
    {
        // Clearing the list, rather than freeing, is what transfers ownership: the destructor then
        // finds nothing left to free.
        if (m_complete)
        {
            m_texts.clear();
        }
        return m_complete;
    }

private:
    std::vector<char*> m_texts;
    bool m_complete = true;
};

// Any non-zero vendor boolean becomes 1.
int HostBool(OcaBoolean value)
{
    return value ? 1 : 0;
}

// Only ever sets a flag to 1. A flag whose key is absent keeps whatever value the host record
// already held.
template <class Flags>
void SetFlag(const NullMap& map, const char* key, int Flags::*flag, Flags& flags)
{
    if (map.ContainsKey(OcaString(key)))
    {
        flags.*flag = 1;
    }
}

// The shared part's seven heap texts, all made before anything is written so that an allocation
// failure can still leave the host untouched.
struct CabinetTexts
{
    char* name;
    char* groupName;
    char* cabinetType;
    char* frameName;
    char* installationType;
    char* refAxisName;
    char* refAxisLinkedWith;
};

// If an Add fails partway, some members are null, but HeapTexts has recorded the failure; callers
// check HandOver before using any member.
CabinetTexts AllocateCabinet(const KorvellCabinet& vendor, HeapTexts& texts)
{
    CabinetTexts allocated;
    allocated.name = texts.Add(vendor.name);
    allocated.groupName = texts.Add(vendor.groupName);
    allocated.cabinetType = texts.Add(vendor.cabinetType);
    allocated.frameName = texts.Add(vendor.frameName);
    allocated.installationType = texts.Add(vendor.installationType);
    allocated.refAxisName = texts.Add(vendor.refAxis.name);
    allocated.refAxisLinkedWith = texts.Add(vendor.refAxis.linkedWith);
    return allocated;
}

// Called only after HandOver succeeded, so every pointer in texts is non-null and now belongs to
// the host. It sets no isNull flags; its callers do that.
template <class Param>
void CabinetFromVendor(const KorvellCabinet& vendor, const CabinetTexts& texts, Param& host)
{
    host.name = texts.name;
    host.groupName = texts.groupName;
    host.cabinetType = texts.cabinetType;
    host.frameName = texts.frameName;
    host.installationType = texts.installationType;
    host.activated = HostBool(vendor.activated);
    host.polarity = HostBool(vendor.polarity);
    host.mainGain = vendor.mainGain;
    host.mainDelay = vendor.mainDelay;
    FromVendor(vendor.centerOfGravity, host.centerOfGravity);
    host.refAxis.name = texts.refAxisName;
    host.refAxis.isLinked = HostBool(vendor.refAxis.isLinked);
    host.refAxis.linkedWith = texts.refAxisLinkedWith;
    host.refAxis.isCenter = HostBool(vendor.refAxis.isCenter);
    host.refAxis.x = vendor.refAxis.x;
    host.refAxis.y = vendor.refAxis.y;
    host.refAxis.angle = vendor.refAxis.angle;
    // linkedWithIsNull is copied as a value, not derived from a null map, and linkedWith is still
    // a fresh copy of whatever text the device sent.
    host.refAxis.linkedWithIsNull = vendor.refAxis.linkedWithIsNull;
    FromVendor(vendor.refLoc, host.refLoc);
}

// Ordered type, preset, zoneID, endPointID, matching indices 0 to 3 in BoxFromVendor.
typedef std::array<char*, 4> BoxTexts;

BoxTexts AllocateBox(const KorvellBox& vendor, HeapTexts& texts)
{
    return BoxTexts{{texts.Add(vendor.type), texts.Add(vendor.preset), texts.Add(vendor.zoneID),
                     texts.Add(vendor.endPointID)}};
}

void BoxFromVendor(const KorvellBox& vendor, const BoxTexts& texts, BoxParam& host)
{
    host.type = texts[0];
    host.preset = texts[1];
    host.zoneID = texts[2];
    host.endPointID = texts[3];
    host.angleStep = vendor.angleStep;
    host.polarity = HostBool(vendor.polarity);
    host.delay = vendor.delay;
    host.gain = vendor.gain;
// Points are copied even when flagged, so a flagged point carries the vendor's default value; the
// flag, not the value, marks it as null.
#define BOX_POINT(field) FromVendor(vendor.field, host.field);
    BOX_NULLABLE_POINTS(BOX_POINT)
#undef BOX_POINT
    FromVendor(vendor.angle, host.angle);
// Sets the flags for the four texts, the five points and angle, using the same keys that
// ToVendor(BoxParam) writes.
#define BOX_FLAG(field) SetFlag(vendor.isNull, #field, &BoxParamFlag::field, host.isNull);
    BOX_NULLABLE_TEXTS(BOX_FLAG)
    BOX_NULLABLE_POINTS(BOX_FLAG)
    BOX_FLAG(angle)
#undef BOX_FLAG
}

// Flags is the host's flag struct, named explicitly by the callers because it cannot be deduced
// from the arguments.
template <class Vendor, class Param, class Flags>
bool ArrayFromVendor(const Vendor& vendor, Param& host, int capacity)
{
    const int count(vendor.boxes.GetCount());
    if (count > capacity)
    {
        return false;
    }
    // Example: with capacity 8 and device keys 0, 1 and 3, count is 3 and fits, but key 2 is
    // missing, so the call returns false. Both checks run before any allocation.
    for (int index(0); index < count; ++index)
    {
        if (!vendor.boxes.ContainsKey(index))
        {
            return false;
        }
    }
    // Every text of the record, box texts included, is allocated before any host field is touched.
    HeapTexts texts;
    const CabinetTexts cabinet(AllocateCabinet(vendor, texts));
    char* const hangingTypeDesc(texts.Add(vendor.hangingTypeDesc));
    std::vector<BoxTexts> boxTexts;
    boxTexts.reserve(static_cast<std::size_t>(count));
    for (int index(0); index < count; ++index)
    {
        boxTexts.push_back(AllocateBox(vendor.boxes.GetValue(index), texts));
    }
    // Past this point nothing can fail, so the host record is written in full.
    if (!texts.HandOver())
    {
        return false;
    }

#define ARRAY_FLAG(field) SetFlag(vendor.isNull, #field, &Flags::field, host.isNull);
    ARRAY_FLAG_NAMES(ARRAY_FLAG)
#undef ARRAY_FLAG
    CabinetFromVendor(vendor, cabinet, host);
    host.hangingType = vendor.hangingType;
    host.hangingTypeDesc = hangingTypeDesc;
    host.hangingNotPossible = HostBool(vendor.hangingNotPossible);
#define ARRAY_FLOAT(field) host.field = vendor.field;
    ARRAY_FLOAT_NAMES(ARRAY_FLOAT)
#undef ARRAY_FLOAT
#define ARRAY_POINT(field) FromVendor(vendor.field, host.field);
    ARRAY_POINT_NAMES(ARRAY_POINT)
#undef ARRAY_POINT
    host.numBoxes = count;
    for (int index(0); index < count; ++index)
    {
        // GetValue looks up by key. The check above guarantees that every key exists, and count <=
        // capacity guarantees that host.boxes has room.
        BoxFromVendor(vendor.boxes.GetValue(index), boxTexts[static_cast<std::size_t>(index)], host.boxes[index]);
    }
    return true;
}
} // namespace

// Needs variables named from and to in scope; used with the plain-part name lists.
#define COPY_FIELD(field) to.field = from.field;

KorvellPoint3d ToVendor(const Point3dParam& from)
{
    KorvellPoint3d to;
    POINT3D_NAMES(COPY_FIELD)
    return to;
}

KorvellAngle ToVendor(const AngleParam& from)
{
    KorvellAngle to;
    ANGLE_NAMES(COPY_FIELD)
    return to;
}

KorvellReferenceLocation ToVendor(const RefLocParam& from)
{
    KorvellReferenceLocation to;
    REF_LOC_NAMES(COPY_FIELD)
    return to;
}

// linkedWith is read only when linkedWithIsNull is 0, so a non-zero flag, of any value rather than
// only 1 as in IsSet, keeps the host pointer unread.
KorvellRefAxis ToVendor(const RefAxisParam& axis)
{
    KorvellRefAxis vendor(HostText(axis.name), HostFlag(axis.isLinked),
                          (0 == axis.linkedWithIsNull) ? HostText(axis.linkedWith) : OcaString(),
                          HostFlag(axis.isCenter), axis.x, axis.y, axis.angle);
    // The flag itself is sent too, set after construction.
    vendor.linkedWithIsNull = axis.linkedWithIsNull;
    return vendor;
}

// The box keeps its own null map, separate from the enclosing record's map.
KorvellBox ToVendor(const BoxParam& box)
{
    KorvellBox vendor;
    NullMap map;
#define BOX_TEXT(field) NULLABLE_TEXT(box, vendor, map, field)
    BOX_NULLABLE_TEXTS(BOX_TEXT)
#undef BOX_TEXT
    vendor.angleStep = box.angleStep;
    vendor.polarity = HostFlag(box.polarity);
    vendor.delay = box.delay;
    vendor.gain = box.gain;
#define BOX_POINT(field) NULLABLE_POINT(box, vendor, map, field)
    BOX_NULLABLE_POINTS(BOX_POINT)
#undef BOX_POINT
    Nullable(box.isNull.angle, "angle", vendor.angle, map, [&]() { return ToVendor(box.angle); });
    vendor.isNull = map;
    return vendor;
}

// The patch has no null map; every field is sent as it is.
KorvellPdsPatch ToVendor(const PdsPatchParam& patch)
{
    KorvellPdsPatch vendor;
    vendor.channelID = patch.channelID;
    vendor.groupName = HostText(patch.groupName);
    vendor.cabinetName = HostText(patch.cabinetName);
    vendor.boxIdx = patch.boxIdx;
    return vendor;
}

// The point's own fields are added to the map that CabinetToVendor started, and its single box
// gets a separate map.
KorvellPoint ToVendor(const PointParam& point)
{
    KorvellPoint vendor;
    NullMap map;
    CabinetToVendor(point, vendor, map);
#define POINT_POINT(field) NULLABLE_POINT(point, vendor, map, field)
    POINT_POINT_NAMES(POINT_POINT)
#undef POINT_POINT
    vendor.isNull = map;
    vendor.box = ToVendor(point.box);
    return vendor;
}

bool ToVendor(const YArrayParam& array, KorvellYArray& vendor)
{
    return ArrayToVendor(array, vendor);
}

bool ToVendor(const SubParam& array, KorvellSub& vendor)
{
    return ArrayToVendor(array, vendor);
}

void FromVendor(const KorvellPoint3d& from, Point3dParam& to)
{
    POINT3D_NAMES(COPY_FIELD)
}

void FromVendor(const KorvellAngle& from, AngleParam& to)
{
    ANGLE_NAMES(COPY_FIELD)
}

void FromVendor(const KorvellReferenceLocation& from, RefLocParam& to)
{
    REF_LOC_NAMES(COPY_FIELD)
}

// Both texts are copied before anything is written; if either copy fails, both are freed and host
// keeps its old values.
bool FromVendor(const KorvellPdsPatch& patch, PdsPatchParam& host)
{
    HeapTexts texts;
    char* const groupName(texts.Add(patch.groupName));
    char* const cabinetName(texts.Add(patch.cabinetName));
    if (!texts.HandOver())
    {
        return false;
    }
    host.channelID = patch.channelID;
    host.groupName = groupName;
    host.cabinetName = cabinetName;
    host.boxIdx = patch.boxIdx;
    return true;
}

// The cabinet's seven texts and the box's four are all allocated before any flag or field is
// written.
bool FromVendor(const KorvellPoint& point, PointParam& host)
{
    HeapTexts texts;
    const CabinetTexts cabinet(AllocateCabinet(point, texts));
    const BoxTexts box(AllocateBox(point.box, texts));
    if (!texts.HandOver())
    {
        return false;
    }
#define POINT_FLAG(field) SetFlag(point.isNull, #field, &PointParamFlag::field, host.isNull);
    POINT_FLAG_NAMES(POINT_FLAG)
#undef POINT_FLAG
    CabinetFromVendor(point, cabinet, host);
#define POINT_POINT(field) FromVendor(point.field, host.field);
    POINT_POINT_NAMES(POINT_POINT)
#undef POINT_POINT
    BoxFromVendor(point.box, box, host.box);
    return true;
}

// The template arguments name the flag struct explicitly.
bool FromVendor(const KorvellYArray& array, YArrayParam& host, int capacity)
{
    return ArrayFromVendor<KorvellYArray, YArrayParam, YArrayParamFlag>(array, host, capacity);
}

bool FromVendor(const KorvellSub& array, SubParam& host, int capacity)
{
    return ArrayFromVendor<KorvellSub, SubParam, SubParamFlag>(array, host, capacity);
}
