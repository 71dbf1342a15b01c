// The precompiled header of the targets with windows: the core one and Qt Widgets.
#pragma once

#include "precompiled_core.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QWidget>
