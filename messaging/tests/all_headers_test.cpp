// Every public header of the three libraries in one translation unit: they
// must compile together, FSNotifyType::Move beside ItemOperationType::Move.
#include <gtest/gtest.h>

#include "tavix/AppRunner.h"
#include "tavix/Application.h"
#include "tavix/Command.h"
#include "tavix/Core.h"
#include "tavix/Event.h"
#include "tavix/EventDispatcher.h"
#include "tavix/EventHandler.h"
#include "tavix/FSEvent.h"
#include "tavix/FSEventHandler.h"
#include "tavix/FSMonitor.h"
#include "tavix/FileUtils.h"
#include "tavix/Identity.h"
#include "tavix/ItemOperations.h"
#include "tavix/Logger.h"
#include "tavix/MessageHeaders.h"
#include "tavix/Shared.h"
#include "tavix/Thread.h"
#include "tavix/TimeHelper.h"
#include "tavix/TypeContainers.h"
#include "tavix/UUID.h"
#include "tavix/performOperationOnItems.h"
#include "tavix/sole.h"

// Tavi::Move without its enum's name must go on meaning the file-system event, 128.
// ItemOperationType::Move therefore has to stay inside its own scope: a second plain Move in Tavi
// would not compile. The casts allow comparison with int even for an enum that does not convert by
// itself.
TEST(AllHeaders, BothMovesKeepTheirValues) {
  EXPECT_EQ(static_cast<int>(Tavi::FSNotifyType::Move), 128);
  EXPECT_EQ(static_cast<int>(Tavi::Move), 128);
  EXPECT_EQ(static_cast<int>(Tavi::ItemOperationType::Move), 1);
}
