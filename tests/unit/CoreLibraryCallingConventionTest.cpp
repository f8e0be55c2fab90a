// The core library's exports as the 32-bit launcher calls them: with the C calling convention
// the caller removes the arguments, so every export must return with the stack pointer where
// the call left it. A library built with another convention (stdcall pops its own arguments)
// would corrupt the launcher's stack a little at every call; the calls here measure it exactly.
// The map arrays must be filled in 8-byte points, exactly as many as asked for.

#include "tests/unit/CoreLibraryFixture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using CoreLibraryCallingConvention = CoreLibraryTest;

#if defined(__i386__)
// Pushes `count` 32-bit arguments (last first), calls `function`, and stores in *stackDelta how
// many bytes the callee removed from the stack (0 for the C calling convention). Returns the
// callee's result.
extern "C" int32_t VelmoraCallMeasured(const void* function, const uint32_t* arguments,
                                       uint32_t count, int32_t* stackDelta);
asm(R"(
    .text
    .globl _VelmoraCallMeasured
_VelmoraCallMeasured:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 8(%ebp), %ebx
    movl 12(%ebp), %esi
    movl 16(%ebp), %ecx
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  movl %esp, %edi
    call *%ebx
    subl %edi, %esp
    movl 20(%ebp), %ecx
    movl %esp, (%ecx)
    leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

template <typename F> int32_t StackDelta(F function, std::vector<uint32_t> arguments) {
    int32_t delta = -1;
    VelmoraCallMeasured(reinterpret_cast<const void*>(function), arguments.data(),
                        uint32_t(arguments.size()), &delta);
    return delta;
}

uint32_t Arg(const void* pointer) {
    return uint32_t(reinterpret_cast<uintptr_t>(pointer));
}

TEST_F(CoreLibraryCallingConvention, EveryExportLeavesTheStackToTheCaller) {
    char buffer[64] = {};
    std::vector<coreapi::TDWordPoint> trees(10),
        waypoints(size_t(Core().MAP_GetWaypointArrayElements(10)));
    const struct {
        const char* name;
        int32_t delta;
    } calls[] = {
        {"COR_Initialize", StackDelta(Core().COR_Initialize, {3})},
        {"INI_ReadInt", StackDelta(Core().INI_ReadInt, {Arg("Game"), Arg("cMaxEnemies"), 50})},
        {"INI_ReadBool", StackDelta(Core().INI_ReadBool, {Arg("Game"), Arg("fullscreen"), 0})},
        {"INI_ReadString", StackDelta(Core().INI_ReadString,
                                      {Arg("Product"), Arg("Title"), Arg(""), Arg(buffer), 64})},
        {"INI_WriteInt", StackDelta(Core().INI_WriteInt, {Arg("Game"), Arg("cMaxTrees"), 7, 0})},
        {"INI_WriteBool",
         StackDelta(Core().INI_WriteBool, {Arg("Game"), Arg("invertMouse"), 1, 0})},
        {"MAP_RandomSeed", StackDelta(Core().MAP_RandomSeed, {})},
        {"MAP_UseSeed", StackDelta(Core().MAP_UseSeed, {12345})},
        {"MAP_LoadParameters", StackDelta(Core().MAP_LoadParameters, {})},
        {"MAP_GetWaypointArrayElements", StackDelta(Core().MAP_GetWaypointArrayElements, {10})},
        {"MAP_GenerateMap",
         StackDelta(Core().MAP_GenerateMap,
                    {10, 100, 10000, 10000, Arg(trees.data()), Arg(waypoints.data())})},
        {"COR_Uninitialize", StackDelta(Core().COR_Uninitialize, {})},
    };
    for (const auto& call : calls)
        EXPECT_EQ(call.delta, 0) << call.name << " removed " << call.delta
                                 << " bytes of its caller's arguments";
    EXPECT_EQ(Core().INI_ReadInt("Game", "cMaxTrees", 0), 7) << "the measured write was stored";
}
#endif

TEST_F(CoreLibraryCallingConvention, MapArraysAreFilledInEightBytePointsUpToTheirEnd) {
    static_assert(sizeof(coreapi::TDWordPoint) == 8 && offsetof(coreapi::TDWordPoint, z) == 4);
    constexpr int32_t treeCount = 300;
    const int32_t waypointCount = Core().MAP_GetWaypointArrayElements(treeCount);
    ASSERT_GT(waypointCount, 0);
    // One guard point after each array: the library must not write past the counts it was given.
    const coreapi::TDWordPoint guard{0xDEADBEEF, 0xFEEDFACE};
    std::vector<coreapi::TDWordPoint> trees(treeCount + 1, guard),
        waypoints(size_t(waypointCount) + 1, guard);
    Core().MAP_UseSeed(99);
    Core().MAP_GenerateMap(treeCount, 100, 10000, 8000, trees.data(), waypoints.data());
    for (int32_t i = 0; i < treeCount; ++i)
        ASSERT_TRUE(trees[size_t(i)].x <= 10000 && trees[size_t(i)].z <= 8000)
            << "tree " << i << " at " << trees[size_t(i)].x << ", " << trees[size_t(i)].z;
    for (int32_t i = 0; i < waypointCount; ++i)
        ASSERT_TRUE(waypoints[size_t(i)].x <= 10000 && waypoints[size_t(i)].z <= 8000)
            << "waypoint " << i;
    EXPECT_TRUE(trees.back().x == guard.x && trees.back().z == guard.z);
    EXPECT_TRUE(waypoints.back().x == guard.x && waypoints.back().z == guard.z);
}

} // namespace
