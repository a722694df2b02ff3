#pragma once

#include <QObject>
#include <QTest>

#include <functional>
#include <vector>

// Lets one test executable run several test classes, each in a file of its
// own: a class registers itself with REGISTER_TEST(Class), and the module's
// main runs them all, failing if any fails.
class TestRegistry
{
public:
    using Factory = std::function<QObject *()>;

    static std::vector<Factory> &factories()
    {
        static std::vector<Factory> list;
        return list;
    }

    static int runAll(int argc, char **argv)
    {
        int failures = 0;
        for (const Factory &make : factories()) {
            QObject *test = make();
            failures += QTest::qExec(test, argc, argv);
            delete test;
        }
        return failures == 0 ? 0 : 1;
    }
};

struct TestRegistration
{
    explicit TestRegistration(TestRegistry::Factory factory)
    {
        TestRegistry::factories().push_back(std::move(factory));
    }
};

#define REGISTER_TEST(Class) \
    static const TestRegistration registration##Class([] { return new Class; })
