#pragma once
// Drops on a keyword or category of the navigator: the drag pool's items get
// the tag (items of another database through their namesakes here), the
// pool's tags of the same tree go below it, and what nothing handles.

#include <QObject>

#include <memory>

class DropsFixture;

class TestTagDrops : public QObject
{
    Q_OBJECT

public:
    TestTagDrops();
    ~TestTagDrops() override;

private slots:
    void init();
    void cleanup();

    void itemsGetTheTag_data();
    void itemsGetTheTag();
    void tagsGoBelowTheTag_data();
    void tagsGoBelowTheTag();
    void refusedTagIsNotHiddenByALaterOne_data();
    void refusedTagIsNotHiddenByALaterOne();
    void nothingToDo_data();
    void nothingToDo();
    void emptyPathRefused();

private:
    std::unique_ptr<DropsFixture> pFixture;
};
