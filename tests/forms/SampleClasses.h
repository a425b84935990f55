// A small set of form classes for the tests: a root form with handlers, a panel, a button
// with a click event and a non-visual list with string and binary pseudo-properties.
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

#include "forms/Forms.h"

class SampleForm : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    QObject* link = nullptr;
    QObject* lastSender = nullptr;
    QString lastItem;
    int clicks = 0;

  public slots:
    void ButtonClick(QObject* sender) {
        lastSender = sender;
        ++clicks;
    }

  public:
    Q_INVOKABLE void FailingClick(QObject*) { throw std::runtime_error("Click failed"); }
    Q_INVOKABLE void ItemClick(QObject* sender, const QString& item) {
        lastSender = sender;
        lastItem = item;
    }
};

class SampleList : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    QByteArray text;
    QByteArray data;
    std::function<void(QObject*, const QString&)> onItem;
};

void registerSampleClasses(forms::Registry& registry);

// The form file in tests/data/forms.
QString sampleFormPath();
