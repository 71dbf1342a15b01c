-- The print documents. The cost statement's list of compulsory-insurance periods (months of
-- cover, the periods an inspection is insured for: one or two years, plus one month when the
-- policy starts before the inspection day, and three years for a new car).
INSERT INTO TGuide ([TGuide-TitleNo], [TGuide-Code], [TGuide-Title], [TGuide-Name], [TGuide-Sort], [TGuide-TitleLen], [TGuide-DlDate]) VALUES
    (1301, 12, '12ヶ月', '12ヶ月', 1, 10, 0),
    (1301, 13, '13ヶ月', '13ヶ月', 2, 10, 0),
    (1301, 24, '24ヶ月', '24ヶ月', 3, 10, 0),
    (1301, 25, '25ヶ月', '25ヶ月', 4, 10, 0),
    (1301, 36, '36ヶ月', '36ヶ月', 5, 10, 0),
    (1301, 37, '37ヶ月', '37ヶ月', 6, 10, 0);
