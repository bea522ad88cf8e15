// Developer utilities: micro-checks of the language and the engine, a
// profiling run of the image codecs, shader converters, a log analyser and a
// source scanner. Nothing in the program calls them; a developer does, from a
// debugger or a scratch call. They work on fixed files below the data
// folder's parent (DeveloperFiles) or the user folder "~".
#pragma once

#include "foundation/cStr.h"

namespace orvex {

// The fixed inputs and outputs, relative to the data folder's parent.
namespace DeveloperFiles {
const char* const IntelLog = "Developer/Logs/QuarloIntel.log";                  // shader-load log to break down
const char* const ShadersWithErrors = "Developer/Logs/ShadersWithErrors.txt";    // its shaders with errors
const char* const ShadersWithoutErrors = "Developer/Logs/ShadersWithoutErrors.txt";
const char* const QuarloShaders = "Developer/Quarlo/Shaders";          // line ends and "varying\t" rewrites
const char* const QuarloCoreShaders = "Developer/Quarlo/CoreShaders";  // the core-profile upgrade
const char* const ProfileJpeg = "Developer/Images/Profile.jpg";
const char* const ProfilePng = "Developer/Images/Profile.png";
const char* const ChannelsImage = "Developer/Images/Channels.png";
const char* const EmptyFile = "Developer/Empty.txt";
const char* const ListReport = "Developer/Reports/cListUses.txt";  // Search_cList's main list

// The same below the user folder (CheckoutExec).
const char* const ProductFolder = "~/PenmarkProduct";
const char* const ProductManual = "Docs/Manual.pdf";
const char* const ProductReadMe = "Docs/ReadMe.txt";
const char* const ProductTexture = "Textures/Checker.png";
const char* const WebPages[2] = {"https://www.example.com/", "https://www.example.org/"};
const char* const LauncherOnDesktop = "Launcher.py";

// A fixed path made absolute: the data folder's parent joined with relative.
cStr Path(const char* relative);
}  // namespace DeveloperFiles

void g(int*);
void TestCallForms();
void TestOrvexNamespace();
void TestAssert();
void TestFloatMaxValue();
void TestSprintf();
void TestTypeTraits();
void TestCallBaseDtor();
void ProcUtils();
void TestLambdaFunction();
void Test_Exception();
void ProfileJPEG_PNG();
void BreakDownQuarloIntelLogFile();
void NormalizeEOLQuarloShaders();
void ReplaceVaryingTabQuarloShaders();
void UpgradeQuarloShaders();
void CheckChannelsOfImage();
void GetTickCountTest();
void Search_cList();
void RedesignList();
void LoadEmptyFile();
void CheckoutExec();

}  // namespace orvex
