// Throughput of the XML dialect on a large generated object file (about
// 16 MB: a scene of 20,000 reflected items with floats, vectors, ints,
// strings and a nested list of two parts each), against pugixml on the same bytes. Each run
// reports bytes per second as MB/s; compare the engine and pugixml rows of
// the same operation. The file uses no button tags and no "&lt", so that it
// is well-formed XML for pugixml as well.
//
// Loading the file into objects is compared with pugixml's document plus a
// walk that fills plain structs of the same fields. Saving the object in
// short form (save, defaults, write) is measured for the engine only.
//
// Both sides are compared warm: run with glibc keeping freed memory,
//   GLIBC_TUNABLES=glibc.malloc.trim_threshold=4000000000:glibc.malloc.mmap_threshold=33554432
// (each fresh page costs a fault, and their cost swings with the machine's
// load), and the writers append to one output buffer each, grown before the
// timing and emptied, not freed, between runs: a 32 MiB text would otherwise
// be mapped anew each time, past the threshold above.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "classengine/cClass.h"

using namespace orvex;

/*
================================================================================
The generated object
================================================================================
*/
class cBenchPart : public cClass {
    ORVEX_CLASS(cBenchPart)
    cStr Name;
    int Id;
    float Weight;
    cVec3 Position;
    cVec3 Normal;
    cColor Tint;
    bool Visible;
};
void cBenchPart::RegisterMemberList() {
    Member(&Name, "Name");
    Member(&Id, "Id");
    Member(&Weight, "Weight");
    Member(&Position, "Position");
    Member(&Normal, "Normal");
    Member(&Tint, "Tint");
    Member(&Visible, "Visible");
}

class cBenchItem : public cBenchPart {
    ORVEX_CLASS_DERIVED(cBenchItem, cBenchPart)
    cClassList<cBenchPart> Parts;
};
void cBenchItem::RegisterMemberList() { Member(&Parts, "Parts"); }

class cBenchScene : public cClass {
    ORVEX_CLASS(cBenchScene)
    cStr Title;
    cClassList<cBenchItem> Items;
};
void cBenchScene::RegisterMemberList() {
    Member(&Title, "Title");
    Member(&Items, "Items");
}

static void FillPart(cBenchPart* part, int i) {
    part->Name = cStr::Format("part number %d", i);
    part->Id = i * 7919;
    part->Weight = float(i % 1000) * 0.125f;
    part->Position = cVec3(float(i), float(i) * 0.5f, -float(i % 97));
    part->Normal = cVec3(0.0f, 1.0f, float(i % 3) * 0.25f);
    part->Tint = cColor(0.5f, float(i % 7) / 8.0f, 1.0f, 1.0f);
    part->Visible = (i % 2) == 0;
}

// The scene's file text, in the engine's full form.
static const std::string& SceneText() {
    static std::string text = [] {
        cClass_GetClassMember<cBenchPart>(nullptr, "cBenchPart");
        cClass_GetClassMember<cBenchItem>(nullptr, "cBenchItem");
        cBenchScene scene;
        scene.Title = "generated scene";
        for (int i = 0; i < 20000; i++) {
            cBenchItem* item = new cBenchItem;
            FillPart(item, i);
            for (int p = 0; p < 2; p++) {
                cBenchPart* part = new cBenchPart;
                FillPart(part, i * 2 + p);
                item->Parts.Add(part);
            }
            scene.Items.Add(item);
        }
        cXml root;
        scene.Save(root, &scene, nullptr);
        cStr out;
        root.PutTagsIntoString(&out, 0);
        return std::string(out.Ptr(), size_t(out.Length));
    }();
    return text;
}

static void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SceneText().size()));
}

/*
================================================================================
Parsing
================================================================================
*/
static void BM_ParseEngine(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        cXml root;
        int used = root.Load(text.c_str());
        benchmark::DoNotOptimize(used);
    }
    SetBytes(state);
}
BENCHMARK(BM_ParseEngine)->Unit(benchmark::kMillisecond);

static void BM_ParsePugixml(benchmark::State& state) {
    const std::string& text = SceneText();
    for (auto _ : state) {
        pugi::xml_document document;
        pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(result.status);
    }
    SetBytes(state);
}
BENCHMARK(BM_ParsePugixml)->Unit(benchmark::kMillisecond);

/*
================================================================================
Writing
================================================================================
*/
static void BM_WriteEngine(benchmark::State& state) {
    cXml root;
    root.Load(SceneText().c_str());
    cStr out;
    root.PutTagsIntoString(&out, 0);  // grows the buffer outside the timing
    for (auto _ : state) {
        out.Clear();  // keeps the buffer
        root.PutTagsIntoString(&out, 0);
        benchmark::DoNotOptimize(out.Length);
    }
    SetBytes(state);
}
BENCHMARK(BM_WriteEngine)->Unit(benchmark::kMillisecond);

// Appends to one growing string, as the engine's writer appends to its text.
struct StringWriter : pugi::xml_writer {
    std::string Text;
    void write(const void* data, size_t size) override { Text.append(static_cast<const char*>(data), size); }
};

static void BM_WritePugixml(benchmark::State& state) {
    pugi::xml_document document;
    document.load_buffer(SceneText().data(), SceneText().size());
    StringWriter writer;
    document.save(writer, " ", pugi::format_indent | pugi::format_no_declaration);  // grows the buffer
    for (auto _ : state) {
        writer.Text.clear();  // keeps the buffer
        document.save(writer, " ", pugi::format_indent | pugi::format_no_declaration);
        benchmark::DoNotOptimize(writer.Text.size());
    }
    SetBytes(state);
}
BENCHMARK(BM_WritePugixml)->Unit(benchmark::kMillisecond);

/*
================================================================================
Objects
================================================================================
*/
static void BM_LoadObject(benchmark::State& state) {
    const std::string& text = SceneText();
    cBenchScene scene;
    cErrorPager silent(false);
    for (auto _ : state) {
        cXml root;
        root.Load(text.c_str());
        scene.Load(root, &scene, &silent, nullptr);
        benchmark::DoNotOptimize(scene.Items.Count());
    }
    SetBytes(state);
}
BENCHMARK(BM_LoadObject)->Unit(benchmark::kMillisecond);

// The same fields in plain structs, filled from pugixml's document by a walk
// that matches the tags by name, as the engine's loader does.
struct PlainPart {
    std::string Name;
    int Id = 0;
    float Weight = 0;
    float Position[3] = {};
    float Normal[3] = {};
    float Tint[4] = {};
    bool Visible = false;
};
struct PlainItem : PlainPart {
    std::vector<PlainPart> Parts;
};
struct PlainScene {
    std::string Title;
    std::vector<PlainItem> Items;
};

static void ReadFloats(const char* text, float* values, int count) {
    char* end = const_cast<char*>(text);
    for (int i = 0; i < count; i++) values[i] = strtof(end, &end);
}

static void FillPlainPart(const pugi::xml_node& node, PlainPart* part, PlainItem* item) {
    for (pugi::xml_node field = node.first_child(); field; field = field.next_sibling()) {
        const char* name = field.name();
        const char* text = field.child_value();
        if (strcmp(name, "Name") == 0) {
            part->Name = text;
        } else if (strcmp(name, "Id") == 0) {
            part->Id = int(strtol(text, nullptr, 10));
        } else if (strcmp(name, "Weight") == 0) {
            part->Weight = strtof(text, nullptr);
        } else if (strcmp(name, "Position") == 0) {
            ReadFloats(text, part->Position, 3);
        } else if (strcmp(name, "Normal") == 0) {
            ReadFloats(text, part->Normal, 3);
        } else if (strcmp(name, "Tint") == 0) {
            ReadFloats(text, part->Tint, 4);
        } else if (strcmp(name, "Visible") == 0) {
            part->Visible = strcmp(text, "true") == 0;
        } else if (item && strcmp(name, "Parts") == 0) {
            for (pugi::xml_node child = field.first_child(); child; child = child.next_sibling()) {
                item->Parts.emplace_back();
                FillPlainPart(child, &item->Parts.back(), nullptr);
            }
        }
    }
}

static void BM_LoadObjectPugixml(benchmark::State& state) {
    const std::string& text = SceneText();
    PlainScene scene;
    for (auto _ : state) {
        pugi::xml_document document;
        document.load_buffer(text.data(), text.size());
        pugi::xml_node root = document.first_child();
        scene.Title = root.child_value("Title");
        scene.Items.clear();
        for (pugi::xml_node node = root.child("Items").first_child(); node; node = node.next_sibling()) {
            scene.Items.emplace_back();
            FillPlainPart(node, &scene.Items.back(), &scene.Items.back());
        }
        benchmark::DoNotOptimize(scene.Items.size());
    }
    SetBytes(state);
}
BENCHMARK(BM_LoadObjectPugixml)->Unit(benchmark::kMillisecond);

static void BM_SaveObjectShortForm(benchmark::State& state) {
    cBenchScene scene;
    cXml root;
    root.Load(SceneText().c_str());
    cErrorPager silent(false);
    scene.Load(root, &scene, &silent, nullptr);
    for (auto _ : state) {
        cStr text;
        scene.WriteToString(&text);
        benchmark::DoNotOptimize(text.Length);
    }
    SetBytes(state);
}
BENCHMARK(BM_SaveObjectShortForm)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
