/*
 * Tests how a library name becomes an entry object and which run-time error is raised when it does
 * not. creationError() turns a raised error into a value, so that tests can compare its number:
 * 429 when no object can be made, while 13 marks an object of the wrong class. Tests that swap a
 * factory do it through ScopedEntryClass, whose destructor restores the registry for the tests
 * that follow in the same process.
 */
#include <gtest/gtest.h>

#include "outside/entry_registry.h"
#include "outside/testing/scoped_entry_class.h"

namespace gv::outside {
namespace {

// A Q_OBJECT class declared in a source file needs the .moc include at the end of that file.
class PickerFake : public QObject {
    Q_OBJECT
  signals:
    void TerminateForm(std::int32_t lngNextProc);
};

class OtherFake : public QObject {
    Q_OBJECT
};

// When creation succeeds, the failure is recorded and the test goes on with error number 0, which
// does not match the expected 429 either.
RunTimeError creationError(const QString& library) {
    try {
        createEntryObject(library);
    } catch (const RunTimeError& error) {
        return error;
    }
    ADD_FAILURE() << "no error creating " << library.toStdString();
    return RunTimeError(0, {});
}

TEST(EntryRegistry, MissingLibraryRaisesError429NamingIt) {
    const RunTimeError error = creationError(QStringLiteral("QV2XD999"));
    EXPECT_EQ(error.number(), 429);
    EXPECT_EQ(error.description(),
              QStringLiteral("ActiveX コンポーネントはオブジェクトを作成できません。(QV2XD999)"));
    EXPECT_FALSE(isEntryClassRegistered(QStringLiteral("QV2XD999")));
}

TEST(EntryRegistry, NamesAreMatchedExactly) {
    // The voucher's own library is there; a name that differs in case or spacing is not.
    ASSERT_TRUE(isEntryClassRegistered(QStringLiteral("QV2XD122")));
    for (const char* name : {"qv2xd122", "QV2XD122 ", "", "QV2XD122.CQV2XD122"}) {
        EXPECT_EQ(creationError(QString::fromLatin1(name)).number(), 429) << name;
    }
}

TEST(EntryRegistry, LibrariesRegisterTheirEntryClassesWhenLoaded) {
    // This test uses no symbol of the two libraries: they are loaded and register by name alone.
    const struct {
        const char* library;
        const char* className;
    } cases[] = {{"QV2XD122", "garavio::voucher::CQV2XD122"}, {"QV2CCMNVEHI", "garavio::CQV2CCMNVEHI"}};
    for (const auto& entry : cases) {
        const std::unique_ptr<QObject> object = createEntryObject(QString::fromLatin1(entry.library));
        ASSERT_NE(object, nullptr);
        // The class is compared by its full name with namespaces, since only the meta-object is at
        // hand here.
        EXPECT_STREQ(object->metaObject()->className(), entry.className);
    }
}

TEST(EntryRegistry, EachCreationIsANewObject) {
    const auto first = createEntryObject(QStringLiteral("QV2XD122"));
    const auto second = createEntryObject(QStringLiteral("QV2XD122"));
    // Both objects are still alive, so equal addresses could only mean one shared object, not
    // reused memory.
    EXPECT_NE(first.get(), second.get());
}

TEST(EntryRegistry, ScriptedFakeStandsInForTheTestAndTheRealClassComesBack) {
    PickerFake* created = nullptr;
    {
        test::ScopedEntryClass fake(QStringLiteral("QV2XD122"), [&created] {
            auto object = std::make_unique<PickerFake>();
            // The plain pointer is taken before ownership leaves the factory and serves only for
            // the comparison of addresses below.
            created = object.get();
            return object;
        });
        const std::unique_ptr<PickerFake> picker = createEntryObject<PickerFake>(QStringLiteral("QV2XD122"));
        EXPECT_EQ(picker.get(), created);
    }
    const auto real = createEntryObject(QStringLiteral("QV2XD122"));
    EXPECT_STREQ(real->metaObject()->className(), "garavio::voucher::CQV2XD122");
}

TEST(EntryRegistry, ScopedEntryClassCanTakeALibraryAwayForATest) {
    {
        // An empty factory takes the registration away until the block ends.
        test::ScopedEntryClass missing(QStringLiteral("QV2CCMNVEHI"), {});
        EXPECT_EQ(creationError(QStringLiteral("QV2CCMNVEHI")).number(), 429);
    }
    EXPECT_NO_THROW(createEntryObject(QStringLiteral("QV2CCMNVEHI")));
}

TEST(EntryRegistry, TypedCreationOfAnotherClassIsATypeMismatch) {
    test::ScopedEntryClass other(QStringLiteral("QV2XD101"), [] { return std::make_unique<OtherFake>(); });
    try {
        createEntryObject<PickerFake>(QStringLiteral("QV2XD101"));
        // FAIL() records the failure and returns from the test; it does not end up in the catch
        // below.
        FAIL() << "no error";
    } catch (const RunTimeError& error) {
        EXPECT_EQ(error.number(), 13);
    }
}

TEST(EntryRegistry, FactoryAnsweringNothingIsAMissingClass) {
    // Unlike a library taken away, this one has a factory, but its null result must raise the same
    // 429.
    test::ScopedEntryClass empty(QStringLiteral("QV2XD101"), [] { return std::unique_ptr<QObject>(); });
    EXPECT_EQ(creationError(QStringLiteral("QV2XD101")).number(), 429);
}

}  // namespace
}  // namespace gv::outside

#include "entry_registry_test.moc"
