#pragma once

// Moves the stored settings between the store and the main window by walking a settings table:
// reading in the table's read order, writing in its row order.

#include "launcher/SettingsTable.h"

#include <span>

// Reads each setting that is read, in read-step order, into its control or field.
void ReadSettings(TMainForm& form, std::span<const TStoredSetting> table = StoredSettings());

// Writes every setting, row by row, from its control or field.
void WriteSettings(TMainForm& form, std::span<const TStoredSetting> table = StoredSettings());
