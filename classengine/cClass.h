// Chief header of the class engine: the reflected object base cClass, the
// class registry with its storages, class and member registration, the
// built-in member descriptors, list members, the XML dialect and persistence.
#pragma once

#include "classengine/_cButton.h"
#include "classengine/_cIndex.h"
#include "classengine/_cLabel.h"
#include "classengine/_cScalar.h"
#include "classengine/_cSlider.h"
#include "classengine/_cString.h"
#include "classengine/_cVector.h"
#include "classengine/cClassBase.h"
#include "classengine/cClassExpParams.h"
#include "classengine/cClassGarbage.h"
#include "classengine/cClassInherit.h"
#include "classengine/cClassList.h"
#include "classengine/cClassReflect.h"
#include "classengine/cClassRegister.h"
#include "classengine/cClassSave.h"
#include "classengine/cErrorPager.h"
#include "classengine/cOneClassMemberInfo.h"
#include "classengine/cOneClassStorage.h"
#include "classengine/cXml.h"
